/*
 * Checks the IronSource adapter under the AdsManager: the order in which it starts the agent, and
 * how the agent's events reach the ad units. IronSource offers one rewarded video for the whole
 * network, while the configuration lists three rewarded units, so much of the file is about
 * sharing its readiness and keeping its outcome with one unit. The tests apply a document, wait
 * for the load, then compare the recorded agent calls and the logged analytics event names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/ironsource/IronSourceManager.h"
#include "ads/direct/IronSourceModule.h"
#include "engine/platform/Recorder.h"
#include "engine/loop/Runtime.h"
#include "sdk/ads/DemoAdService.h"
#include "sdk/firebase/Analytics.h"
#include "services/events/EventName.h"
#include "services/json/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/FirebaseEvents.h"

namespace {
using namespace Sloshkit;

// The ads manager with the IronSource adapter over the stand-in agent.
class IronSourceAdapterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::GameObject* root = Engine::GameObject::Create("AdsManager");
        Manager = root->AddComponent<AdsManager>();
        Manager->ironSource = Engine::GameObject::Create("IronSource", root)->AddComponent<IronSourceManager>();
        Frames(1);
    }
    // An ironsource entry with its application key: a banner, an interstitial and three rewarded
    // units, two of whose records name another network or format.
    static std::string Document(const std::string& key, const std::string& bannerId = "DefaultBanner") {
        // The interstitial claims google and Banner and the undo unit claims unity, so the
        // parameter checks can show that the adapter's own network and format are what gets
        // reported.
        return R"({"data":[{"network":"ironsource","active":1,"maxReward":50,"appId":")" + key +
               R"(","banner":[{"name":"Ads_Banner_Event","id":")" + bannerId +
               R"("}],"interstitial":[{"name":"Ads_Replay_Event","network":"google","adsFormat":"Banner"}],)"
               R"("reward":[{"name":"Ads_Game_Reward"},{"name":"Ads_Undo_Reward","network":"unity"},{"name":"Ads_Bonus_Coin_Reward"}]}]})";
    }
    void Apply(const std::string& document) { Manager->ProgressAdsConfig(FileUtils::LoadZipJsonData<AdsConfigData>(document)); }
    void Loaded() { Seconds(0.6f); } // the demo latency, then the event on the main thread
    // What the agent was asked, oldest first: "init rewarded", "load interstitial", ...
    static std::vector<std::string> Calls() {
        const std::string prefix = "ironsource-";
        std::vector<std::string> calls;
        // Keeps the records whose kind starts with "ironsource-", drops that prefix and appends
        // the detail after a space, so "ironsource-load" with "interstitial" becomes "load
        // interstitial".
        for (const auto& record : Engine::Recorder::Records())
            if (record.Kind.starts_with(prefix)) calls.push_back(record.Kind.substr(prefix.size()) + (record.Detail.empty() ? "" : " " + record.Detail));
        return calls;
    }
    static long Logged(const std::string& event) {
        auto names = FirebaseEventNames();
        return std::count(names.begin(), names.end(), event);
    }

    AdsManager* Manager = nullptr;
};

TEST_F(IronSourceAdapterTest, TheSameKeyStartsTheAgentOnceAndAChangedKeyRunsTheWholeStartAgain) {
    // The order is part of the check: the three kinds are initialised before the integration is
    // validated, and the interstitial load comes last.
    const std::vector<std::string> start{"adapters-debug true", "init rewarded", "init interstitial", "init banner", "validate",
                                         "load interstitial"};
    Apply(Document("key-1"));
    std::vector<std::string> calls = Calls();
    ASSERT_GE(calls.size(), start.size() + 1);
    EXPECT_EQ(calls.front(), "consent true") << "the player's answer comes before the first request";
    // Entry 0 is the consent call, so the six start calls occupy entries 1 to 6; the size check
    // above keeps these iterators within the list.
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.begin() + 7), start);
    Apply(Document("key-1"));
    EXPECT_EQ(Calls(), calls) << "nothing asked again";

    Apply(Document("key-2"));
    std::vector<std::string> again = Calls();
    // Looks at nothing but the calls added since the first key. The whole start is repeated, but
    // consent is not told again.
    EXPECT_EQ(std::vector<std::string>(again.begin() + static_cast<long>(calls.size()), again.end()), start);
    // One initialisation for each of the three ad kinds under the first key; the second key adds
    // none.
    EXPECT_EQ(DemoAds::Service::Initializations("ironsource"), 3) << "the agent keeps the first key of each kind";
}

TEST_F(IronSourceAdapterTest, EveryRewardedUnitIsReadyExactlyWhileTheNetworksOneVideoIs) {
    Apply(Document("key"));
    Loaded();
    for (const std::string* placement : {&EventName::RwAdsBuyTube, &EventName::RwAdsUndo, &EventName::RwAdsBonusCoin})
        EXPECT_TRUE(Manager->IsHasRewardVideo(*placement)) << *placement;
    EXPECT_EQ(Logged("undo_Reward__loaded"), 1);

    // On resume the agent tells of the same video again.
    Engine::Runtime::Pause(true);
    Engine::Runtime::Pause(false);
    // The repeated announcement arrives on a later frame, so the log is checked only after one has
    // run.
    Frames(1);
    std::vector<std::string> calls = Calls();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()), (std::vector<std::string>{"pause true", "pause false"}));
    EXPECT_EQ(Logged("undo_Reward__loaded"), 1) << "a repeated announcement is the same video";

    ASSERT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, nullptr));
    Frames(1);
    EXPECT_FALSE(Manager->IsHasRewardVideo()) << "the one video is on screen, whichever unit showed it";
    ASSERT_TRUE(DemoAds::Service::CloseShown());
    Loaded();
    EXPECT_TRUE(Manager->IsHasRewardVideo(EventName::RwAdsBonusCoin));
    // The first load and the one after the close are each logged once, also for a unit that did
    // not show the video.
    EXPECT_EQ(Logged("bonus_coin_Reward__loaded"), 2);
}

TEST_F(IronSourceAdapterTest, AShowsOutcomeIsTakenOnlyByTheUnitThatStartedIt) {
    Apply(Document("key"));
    Loaded();
    int rewards = 0;
    ASSERT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, [&] { ++rewards; }));
    Frames(1);
    ASSERT_TRUE(DemoAds::Service::CompleteShown());
    Frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Logged("undo_Reward__show_success"), 1);
    EXPECT_EQ(Logged("undo_Reward__rewarded"), 1);
    // These units hear about the same network video, but they did not start the show, so they must
    // log neither its success nor its reward.
    for (const char* other : {"buy_tube_Reward__show_success", "buy_tube_Reward__rewarded", "bonus_coin_Reward__rewarded"})
        EXPECT_EQ(Logged(other), 0) << other;
    for (const auto& event : Firebase::Analytics::Events()) {
        ASSERT_EQ(event.Parameters.size(), 2u) << event.Name;
        EXPECT_EQ(event.Parameters[0], (Firebase::Parameter{"Network", "ironsource"})) << event.Name;
        // The expected format is taken from the start of the event name, as the banner and the
        // interstitial log events here besides the rewarded units.
        std::string format = event.Name.starts_with("replay") ? "Interstitial" : event.Name.starts_with("banner") ? "Banner"
                                                                                                                  : "RewardVideo";
        EXPECT_EQ(event.Parameters[1], (Firebase::Parameter{"Format", format})) << event.Name;
    }
}

TEST_F(IronSourceAdapterTest, AVideoShownByTheDirectModulePaysNoActionOfTheMediationLayer) {
    Apply(Document("key"));
    bool paid = false;
    // The refused request leaves its action pending on the undo unit, which is the situation where
    // a reward from elsewhere could be taken for its own.
    EXPECT_FALSE(Manager->ShowReward(EventName::RwAdsUndo, [&] { paid = true; })) << "no video yet: the action waits";
    auto* module = Engine::GameObject::Create("IronSourceModule")->AddComponent<IronSourceModule>();
    Loaded();
    bool called = false;
    ASSERT_TRUE(module->IsRewardReady());
    module->ShowRewarded([&] { called = true; });
    Frames(1);
    ASSERT_TRUE(DemoAds::Service::CompleteShown());
    // Runs enough frames for the reward event to reach its listeners, so that paid staying false
    // means something.
    Frames(2);
    EXPECT_TRUE(called);
    EXPECT_FALSE(paid);
    EXPECT_EQ(Logged("undo_Reward__rewarded"), 0);
}

TEST_F(IronSourceAdapterTest, AfterACloseTheNextInterstitialIsAskedForWithoutALoadEventAndItsReadyIsLogged) {
    Apply(Document("key"));
    Loaded();
    EXPECT_EQ(Logged("replay_full__load"), 1);
    EXPECT_EQ(Logged("replay_full__loaded"), 1);
    ASSERT_TRUE(Manager->ShowInterstitial(EventName::ItAdsReplay, 0));
    Frames(1);
    ASSERT_TRUE(DemoAds::Service::CloseShown());
    // Taken after the close but before the next frame, because the new load is asked for only once
    // the close event has been delivered.
    size_t asked = Engine::Recorder::Count("ironsource-load", "interstitial");
    Frames(1);
    EXPECT_EQ(Engine::Recorder::Count("ironsource-load", "interstitial"), asked + 1);
    // The load event still counts 1 although the agent was asked again; only the ready event below
    // goes up to 2.
    EXPECT_EQ(Logged("replay_full__load"), 1);
    Loaded();
    EXPECT_EQ(Logged("replay_full__loaded"), 2);
    EXPECT_EQ(Logged("replay_full__show_success"), 1);
    EXPECT_TRUE(Manager->ShowInterstitial(EventName::ItAdsReplay, 0));
}

TEST_F(IronSourceAdapterTest, TheBannerShowsAtEveryRequestOnceLoadedAndHides) {
    Apply(Document("key"));
    Manager->ShowBanner();
    EXPECT_FALSE(DemoAds::Service::BannerShown()) << "still loading";
    Loaded();
    // The second round shows that hiding keeps the banner usable: it appears again at once,
    // without waiting for another load.
    for (int request = 0; request < 2; ++request) {
        Manager->ShowBanner();
        EXPECT_TRUE(DemoAds::Service::BannerShown()) << request;
        Manager->HideBanner();
        EXPECT_FALSE(DemoAds::Service::BannerShown()) << request;
    }
}

} // namespace
