/*
 * Checks how the demo ad service decides whether a load is filled, fails with no fill, or fails
 * with a network error. Each test configures a fill share and a seed, loads a batch of
 * interstitials and compares the string of outcomes.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "sdk/ads/DemoAdService.h"
#include "support/EngineFixture.h"

namespace {

// Loads `count` interstitials of unit "u" and returns how each ended: 'L' loaded, 'n' no fill,
// 'x' network error.
class DemoAdFillTest : public EngineFixture {
protected:
    std::string LoadMany(int count) {
        std::string outcomes;
        std::vector<DemoAds::AdPtr> ads;
        for (int i = 0; i < count; ++i) {
            DemoAds::Events events;
            // The callbacks write into a local string by reference, so they must have fired before
            // this function returns; the three frames below give them time, as Configure sets the
            // latency to zero.
            events.Loaded = [&outcomes] { outcomes += 'L'; };
            events.FailedToLoad = [&outcomes](const std::string& error) { outcomes += error == "network error" ? 'x' : 'n'; };
            ads.push_back(DemoAds::Service::Create("demo", "u", "Ads_Test", DemoAds::Format::Interstitial, events));
            ads.back()->Load(true);
        }
        Frames(3);
        return outcomes;
    }
    static void Configure(double fill, unsigned long long seed) {
        DemoAds::Settings settings;
        settings.Fill["u"] = fill;
        settings.LoadSeconds = 0;
        settings.Seed = seed;
        DemoAds::Service::Configure(settings);
    }
};

TEST_F(DemoAdFillTest, AProbabilityFillsAboutThatShareAndTheSameSeedRepeatsTheSameLoads) {
    Configure(0.25, 7);
    const std::string first = LoadMany(400);
    ASSERT_EQ(first.size(), 400u);
    const auto filled = std::count(first.begin(), first.end(), 'L');
    // The expected count is 0.25 * 400 = 100, and the bounds leave 40 on either side.
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140) << "about a quarter of 400";
    // Configuring again with the same seed restarts the sequence; without it the second batch
    // would continue from where the first one stopped.
    Configure(0.25, 7);
    EXPECT_EQ(LoadMany(400), first);
    Configure(0.25, 8);
    EXPECT_NE(LoadMany(400), first) << "another seed, other loads";
}

TEST_F(DemoAdFillTest, OfflineEveryLoadFailsWithANetworkError) {
    Configure(1, 1);
    Platform->Offline = true;
    EXPECT_EQ(LoadMany(3), "xxx");
    Platform->Offline = false;
    EXPECT_EQ(LoadMany(3), "LLL");
}

} // namespace
