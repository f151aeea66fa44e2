/*
 * Checks how the demo ad settings are read from JSON and how a single fill value is read from
 * text. Good input must give exact values, while bad input must give an empty result and an error
 * text.
 */
#include <gtest/gtest.h>

#include "sdk/ads/DemoAdService.h"

namespace {

TEST(DemoAdSettingsTest, TheJsonSettingsReadWhatIsGivenAndRefuseWhatCannotBeMeant) {
    std::string error;
    // The seed is 2^64 - 1, which a double cannot hold exactly, so the later equality check passes
    // only if it is read as an integer.
    auto settings = DemoAds::Settings::FromJson(
        R"({"fill":{"*":"never","Ads_Undo_Reward":0.25,"b/1":"always"},"loadSeconds":2,"rewardSeconds":1,"workerThreadEvents":true,"seed":18446744073709551615})", error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->Fill.at("*"), 0);
    EXPECT_EQ(settings->Fill.at("Ads_Undo_Reward"), 0.25);
    EXPECT_EQ(settings->Fill.at("b/1"), 1);
    EXPECT_EQ(settings->LoadSeconds, 2);
    EXPECT_EQ(settings->RewardSeconds, 1);
    EXPECT_EQ(settings->CloseButtonSeconds, 3) << "absent keys keep their defaults";
    EXPECT_TRUE(settings->WorkerThreadEvents);
    EXPECT_EQ(settings->Seed, 18446744073709551615ull);

    for (const char* bad : {"", "[]", R"({"fill":{"x":"sometimes"}})", R"({"fill":{"x":1.5}})", R"({"loadSeconds":-1})",
                            R"({"rewardSeconds":"5"})", R"({"rewardSeconds":1e30})", R"({"closeButtonSeconds":3601})",
                            R"({"seed":1e30})", R"({"seed":-1})", R"({"seed":2.5})", R"({"workerThreadEvents":1})",
                            R"({"fill":"never"})", R"({"fill":["never"]})", R"({"fill":{"":"never"}})"}) {
        // Cleared for each input, so a message left by the previous one cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(DemoAds::Settings::FromJson(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    for (const auto& [text, fill] : std::vector<std::pair<std::string, double>>{{"always", 1}, {"never", 0}, {"0.5", 0.5}, {"1", 1}})
        EXPECT_EQ(DemoAds::Settings::ParseFill(text), fill) << text;
    // Fill is a share from 0 to 1, so 2 and -0.1 are out of range; "0.5x" has trailing text and
    // "Always" differs in case.
    for (const char* bad : {"", "2", "-0.1", "0.5x", "Always"}) EXPECT_FALSE(DemoAds::Settings::ParseFill(bad)) << bad;
}

} // namespace
