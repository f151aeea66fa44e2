/*
 * Checks the bounds of the remote balance document in two ways: by handing texts straight to the
 * checker, and by serving documents over loopback HTTP, activating them and reading the balance
 * then in force. The second way depends on the fixture's set-up, which opens the store in memory,
 * sets the fetch limits and the source and installs the check before the first fetch. A document
 * that breaks a bound must leave the values of the one before it standing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/store/PlayerPrefs.h"
#include "sdk/firebase/RemoteConfig.h"
#include "services/GameBalance.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using Firebase::RemoteConfig;
using Sloshkit::GameBalance;
using namespace std::chrono_literals;

namespace {

TEST(GameBalanceTest, EachFieldIsRefusedJustOutsideItsBoundAndKeptAtIt) {
    struct Case {
        const char* Document;
        bool Usable;
    } cases[] = {
        {R"({})", true},
        {R"({"coinReward": 1, "coinAdRest": 0, "tubePrice": 1, "themePrice": 1, "undoRefill": 1, "coinsPerWin": 0})", true},
        {R"({"coinReward": 100000, "coinAdRest": 86400, "tubePrice": 1000000, "themePrice": 1000000, "undoRefill": 99, "coinsPerWin": 10000, "coinAdRestKept": true})",
         true},
        {R"({"coinReward": 0})", false},
        {R"({"coinReward": 100001})", false},
        {R"({"coinAdRest": -0.5})", false},
        {R"({"coinAdRest": 86400.5})", false},
        {R"({"tubePrice": 0})", false},
        {R"({"themePrice": 1000001})", false},
        {R"({"undoRefill": 0})", false},
        {R"({"undoRefill": 100})", false},
        {R"({"coinsPerWin": -1})", false},
        {R"({"coinsPerWin": 10001})", false},
        {R"({"tubePrice": 2.5})", false},
        {R"({"coinAdRestKept": 1})", false},
        {R"({"coinReward": "200"})", false},
        {R"([200])", false},
        {"null", false},
        {"", false},
        {R"({"coinReward": 2)", false},
    };
    // CheckDocument returns the text of a refusal, or nothing for a usable document, hence the
    // negation: a coinReward of 100000 gives no text, 100001 gives one.
    for (const Case& c : cases) EXPECT_EQ(!GameBalance::CheckDocument(c.Document).has_value(), c.Usable) << c.Document;
    EXPECT_NE(GameBalance::CheckDocument(R"({"undoRefill": 100})").value_or("").find("\"undoRefill\" is 100, outside 1 to 99"), std::string::npos);
}

class GameBalanceRemoteTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::OpenInMemory();
        Firebase::FetchLimits limits;
        // The refusal test fetches twice in quick succession, so no minimum interval may hold back
        // the second fetch.
        limits.MinInterval = 0s;
        RemoteConfig::SetLimits(limits);
        RemoteConfig::SetSource(Server.Url());
        GameBalance::InstallCheck();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::PlayerPrefs::Close();
    }
    void FetchAndActivate(const std::string& balance) {
        // The balance is itself JSON held as a string, so dump() escapes it: {"tubePrice": 300}
        // travels as {"Balance":"{\"tubePrice\": 300}"}.
        const std::string document = nlohmann::json{{"Balance", balance}}.dump();
        Server.Serve([document](auto&, httplib::Response& response) { response.set_content(document, "application/json"); });
        std::optional<Firebase::TaskStatus> outcome;
        RemoteConfig::FetchAsync(0s, [&](Firebase::TaskStatus task) { outcome = task; });
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Frames run until the callback has set outcome or ten seconds have passed; in the second
        // case outcome is still empty and the assertion below fails instead of the test hanging.
        while (!outcome && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(outcome, Firebase::TaskStatus::Completed);
        RemoteConfig::Activate();
    }
    LoopbackServer Server;
};

TEST_F(GameBalanceRemoteTest, ADocumentOutOfBoundIsRefusedWithALineAndTheLastGoodOneStays) {
    EXPECT_EQ(GameBalance::Current().tubePrice, 500) << "no document: the defaults";
    EXPECT_EQ(GameBalance::Current().coinAdRest, 180);
    FetchAndActivate(R"({"tubePrice": 300, "coinsPerWin": 10})");
    EXPECT_EQ(GameBalance::Current().tubePrice, 300);
    EXPECT_EQ(GameBalance::Current().coinsPerWin, 10);
    EXPECT_EQ(GameBalance::Current().themePrice, 1000) << "an absent field keeps its default";
    // Emptied so that the count at the end sees just the lines of the second fetch.
    DiagnosticLog.clear();
    ExpectError("\"Balance\" is refused");
    // A tubePrice of 200 is within its bounds and a coinReward of 0 is not, so a price still at
    // 300 shows that no field of a refused document is taken over.
    FetchAndActivate(R"({"tubePrice": 200, "coinReward": 0})");
    EXPECT_EQ(GameBalance::Current().tubePrice, 300) << "refused whole";
    const auto refusals = std::count_if(DiagnosticLog.begin(), DiagnosticLog.end(), [](const std::string& line) {
        return line.find("\"Balance\"") != std::string::npos && line.find("coinReward") != std::string::npos;
    });
    EXPECT_EQ(refusals, 1);
}

} // namespace
