/*
 * Checks which ad requests made through AdsController end in an ad on screen, under the pacing
 * keys of a JSON document. The fixture builds a small world of manager, adapter and facade; Apply
 * feeds it a document, and the helpers request ads, close them and report whether one showed.
 * Seconds covers short waits, while the wall clock is moved by hand for waits of many minutes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsController.h"
#include "ads/AdsManager.h"
#include "ads/google/GoogleAdsManager.h"
#include "engine/loop/Runtime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "puzzle/progress/Preference.h"
#include "sdk/ads/DemoAdService.h"
#include "services/events/EventName.h"
#include "services/json/FileUtils.h"
#include "shell/base/Session.h"
#include "support/EngineFixture.h"

namespace {
using namespace Sloshkit;

// The game-side facade in front of the ads manager with the AdMob adapter over the demo service.
class AdsFacadeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Kept in memory, so a run neither reads saved progress nor leaves any behind.
        Engine::PlayerPrefs::OpenInMemory();
        Engine::GameObject* root = Engine::GameObject::Create("AdsManager");
        Manager = root->AddComponent<AdsManager>();
        Manager->googleAds = Engine::GameObject::Create("Google", root)->AddComponent<GoogleAdsManager>();
        Engine::GameObject* game = Engine::GameObject::Create("Game");
        Ads = game->AddComponent<AdsController>();
        game->AddComponent<Session>();
        // One frame lets the new components start before a test uses them.
        Frames(1);
    }
    void TearDown() override {
        // The objects go while the store is still open, so one that saves on its way out still has
        // it.
        EngineFixture::TearDown();
        Engine::PlayerPrefs::Close();
    }
    // An AdMob entry with the replay interstitial and the undo video, and the pacing keys given.
    void Apply(const std::string& pacing = "", int maxReward = 50) {
        // The pacing text is bare JSON members without braces, placed beside "data"; the comma is
        // added only when there are some, since {,"data" would not parse. The budget, maxReward,
        // belongs to the network's entry instead.
        Manager->ProgressAdsConfig(FileUtils::LoadZipJsonData<AdsConfigData>(
            "{" + pacing + (pacing.empty() ? "" : ",") + R"("data":[{"network":"google","active":1,"maxReward":)" + std::to_string(maxReward) +
            R"(,"appId":"app","interstitial":[{"name":"Ads_Replay_Event","id":"i/1"}],"reward":[{"name":"Ads_Undo_Reward","id":"u/1"}]}]})"));
        Seconds(0.6f); // loaded
    }
    static size_t Interstitials() { return Engine::Recorder::Count("ad-show", "interstitial"); }
    // A replay's interstitial request; one that shows is closed at once. True when it showed.
    bool Interstitial() {
        size_t before = Interstitials();
        Ads->ShowInterstitial(EventName::ItAdsReplay);
        // A refused request returns before any time passes, so the next one is made at the same
        // moment.
        if (Interstitials() == before) return false;
        DemoAds::Service::CloseShown();
        Seconds(0.6f); // the next one has loaded
        return true;
    }
    // A rewarded video watched to its end; true when one showed.
    bool Rewarded() {
        Ads->ShowRewarded(EventName::RwAdsUndo, nullptr);
        // With no video up there is nothing to complete, and that answer is the result.
        bool shown = DemoAds::Service::CompleteShown();
        Seconds(0.6f);
        return shown;
    }
    static void InBackground(std::chrono::minutes away) {
        // The clock moves between pause and resume, so the whole time counts as spent away.
        Engine::Runtime::Pause(true);
        Engine::WallClock::Advance(away);
        Engine::Runtime::Pause(false);
    }

    // Both point into the world of the latest SetUp and must not be used after TearDown.
    AdsManager* Manager = nullptr;
    AdsController* Ads = nullptr;
};

// The second request comes 31.6 s after the first ad showed but 0.6 s after it closed, so a 30 s
// gap counted from the show would wrongly let it through. A further 29.5 s makes 30.1 s since the
// close, and the third request shows.
TEST_F(AdsFacadeTest, TheGapBetweenInterstitialsCountsFromTheCloseAndNotWhileOneIsUp) {
    Apply();
    Ads->ShowInterstitial(EventName::ItAdsReplay);
    ASSERT_EQ(Interstitials(), 1u);
    Seconds(31); // the card left up
    ASSERT_TRUE(DemoAds::Service::CloseShown());
    Seconds(0.6f); // the next one has loaded
    Ads->ShowInterstitial(EventName::ItAdsReplay);
    EXPECT_EQ(Interstitials(), 1u) << "0.6 s after the close";
    Seconds(29.5f);
    Ads->ShowInterstitial(EventName::ItAdsReplay);
    EXPECT_EQ(Interstitials(), 2u) << "30 s after the close";
}

// Each key at the facade, with the minimum gap set to 0 so that only the key decides. Absent keys
// keep the rules without them.
TEST_F(AdsFacadeTest, ThePacingKeysOfTheDocumentDecideWhichInterstitialRequestsReachTheManager) {
    using Play = std::function<std::vector<bool>()>;
    struct Case {
        const char* name;
        std::string pacing;
        // The cases that pass 50 show two ads at most, so the budget decides nothing in them.
        int maxReward;
        Play play;
        // The expected answers, in the order the play makes its requests.
        std::vector<bool> shown;
    };
    // The plays rely on braced lists being evaluated left to right, which keeps their requests in
    // the written order. They capture this, not the pointers, so they reach the world rebuilt for
    // their own case.
    const std::vector<Case> cases{
        {"no key: right after a rewarded video", "", 50, [this] { return std::vector<bool>{Rewarded(), Interstitial()}; }, {true, true}},
        {"grace: 59 s and 61 s after a rewarded video closed", R"("rewardedGraceSeconds":60)", 50, [this] {
             bool rewarded = Rewarded();
             // Rewarded has already let 0.6 s pass since the close: 0.6 + 58.4 makes 59 s, and 2
             // more make 61.
             Seconds(58.4f);
             bool early = Interstitial();
             Seconds(2);
             return std::vector<bool>{rewarded, early, Interstitial()};
         },
         {true, false, true}},
        {"min level 3: at the levels shown 2 and 3", R"("interstitialMinLevel":3)", 50, [this] {
             // CurrentLevel counts from 0, so 1 is the level shown as 2.
             Preference::Instance().DataGame.CurrentLevel = 1;
             bool second = Interstitial();
             Preference::Instance().DataGame.CurrentLevel = 2;
             return std::vector<bool>{second, Interstitial()};
         },
         {false, true}},
        {"one a session: again after 29 and after 30 minutes away", R"("interstitialsPerSession":1)", 50, [this] {
             // The second is refused as the session's one ad is spent. 29 minutes away continue
             // that session; 30 begin a new one, which again allows just one.
             bool first = Interstitial(), second = Interstitial();
             InBackground(std::chrono::minutes(29));
             bool shortAway = Interstitial();
             InBackground(std::chrono::minutes(30));
             return std::vector<bool>{first, second, shortAway, Interstitial(), Interstitial()};
         },
         {true, false, false, true, false}},
        {"two an hour: the third, and an hour after the first", R"("interstitialsPerHour":2)", 50, [this] {
             bool first = Interstitial();
             Engine::WallClock::Advance(std::chrono::minutes(30));
             bool second = Interstitial(), third = Interstitial();
             // Now 61 minutes after the first ad but 31 after the second, which still counts. One
             // place is free, so one request shows and the last is refused; a count that reset as
             // a whole would let both through.
             Engine::WallClock::Advance(std::chrono::minutes(31));
             return std::vector<bool>{first, second, third, Interstitial(), Interstitial()};
         },
         {true, true, false, true, false}},
        {"budget of one, all formats: the video, another, an interstitial", "", 1, [this] { return std::vector<bool>{Rewarded(), Rewarded(), Interstitial()}; }, {true, false, false}},
        {"budget of one, rewarded only", R"("rewardBudgetFormats":"rewarded")", 1, [this] { return std::vector<bool>{Rewarded(), Rewarded(), Interstitial()}; }, {true, false, true}},
        {"budget of none, rewarded only", R"("rewardBudgetFormats":"rewarded")", 0, [this] { return std::vector<bool>{Rewarded(), Interstitial()}; }, {false, true}},
    };
    bool first = true;
    for (const Case& c : cases) {
        // The first case uses the world the framework set up, and the framework's own TearDown
        // ends the last one, so the calls stay paired.
        if (!std::exchange(first, false)) { // a new world for each case
            TearDown();
            SetUp();
        }
        Preference::Instance().DataGame.GameConfig.TimeCanWatchAds = 0;
        Apply(c.pacing, c.maxReward);
        // EXPECT lets the remaining cases run after a mismatch, and the name tells which one
        // failed.
        EXPECT_EQ(c.play(), c.shown) << c.name;
    }
}

} // namespace
