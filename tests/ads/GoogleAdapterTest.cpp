/*
 * Drives the Google and Facebook adapters through the AdsManager against the demo ad service, from
 * applying a configuration document to loading, showing, rewarding and closing ads. The fixture
 * attaches both adapters to one manager, the tests build JSON documents and apply them, and then
 * move virtual time forward so that loads and callbacks can arrive. Results are read from the
 * adapters' own state, from the Recorder's counts of requests and releases, and from the logged
 * analytics events. A show needs a finished load first, so most tests wait with Loaded before they
 * ask for one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ads/AdEventServices.h"
#include "ads/AdsManager.h"
#include "ads/AdsTrackingManager.h"
#include "ads/ButtonRewardVideo.h"
#include "ads/facebook/FacebookAdsManager.h"
#include "ads/google/GoogleAdsManager.h"
#include "ads/google/GoogleControllers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "sdk/ads/DemoAdService.h"
#include "sdk/facebook/Sdk.h"
#include "sdk/firebase/Analytics.h"
#include "services/events/EventName.h"
#include "services/json/FileUtils.h"
#include "support/EngineFixture.h"

namespace {
using namespace Sloshkit;

// The ads manager with the AdMob and "facebook" adapters over the demo ad service.
class GoogleAdapterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::GameObject* root = Engine::GameObject::Create("AdsManager");
        Manager = root->AddComponent<AdsManager>();
        Google = Engine::GameObject::Create("Google", root)->AddComponent<GoogleAdsManager>();
        Facebook = Engine::GameObject::Create("Facebook", root)->AddComponent<FacebookAdsManager>();
        Manager->googleAds = Google;
        Manager->facebookAdsManager = Facebook;
        // One frame lets the components start before a test applies a document.
        Frames(1);
    }
    // A google entry: app id, reward budget, and the unit id of each placement (banner, undo, replay).
    static std::string Document(const std::string& appId, int maxReward, const std::string& undoId = "u/1",
                                const std::string& extra = "") {
        // The reward entry deliberately names network "unity" and format "Banner", so that a test
        // can tell whether the adapter or the document decides these two values. The extra text
        // goes inside the reward array after the undo unit, so it has to begin with a comma.
        return R"({"data":[{"network":"google","active":1,"maxReward":)" + std::to_string(maxReward) + R"(,"appId":")" + appId +
               R"(","banner":[{"name":"Ads_Banner_Event","id":"b/1"}],"interstitial":[{"name":"Ads_Replay_Event","id":"i/1"}],)" +
               R"("reward":[{"name":"Ads_Undo_Reward","id":")" + undoId + R"(","network":"unity","adsFormat":"Banner"})" + extra +
               "]}]}";
    }
    // Starts from default settings at each call, so a value that the change does not touch goes
    // back to its default. Call it before Apply, because applying a document already starts loads.
    static void Configure(const std::function<void(DemoAds::Settings&)>& change) {
        DemoAds::Settings settings;
        change(settings);
        DemoAds::Service::Configure(settings);
    }
    void Apply(const std::string& document) { Manager->ProgressAdsConfig(FileUtils::LoadZipJsonData<AdsConfigData>(document)); }
    void Loaded() { Seconds(0.6f); } // the demo latency and the hand-over to the main thread
    // The cast is valid only because the RewardVideo format is asked for, and the result is
    // dereferenced without a check, so the undo unit must have been set up first.
    GoogleRewardController& Undo() { return *static_cast<GoogleRewardController*>(Google->GetAdsItem(EventName::RwAdsUndo, AdsFormat::RewardVideo)); }

    AdsManager* Manager = nullptr;
    GoogleAdsManager* Google = nullptr;
    FacebookAdsManager* Facebook = nullptr;
};

TEST_F(GoogleAdapterTest, TheSdkStartsOncePerAppIdAndAChangedUnitIdGetsANewObjectWithTheOldReleased) {
    Apply(Document("app-1", 5));
    // Applying an identical document must not start the SDK again, so the count below stays at 1.
    Apply(Document("app-1", 5));
    EXPECT_EQ(DemoAds::Service::Initializations("google"), 1);
    Loaded();
    ASSERT_TRUE(Undo().IsLoaded());
    EXPECT_EQ(Undo().AdObjectForTests()->LastRequest().TestDevices().size(), 2u) << "both build settings are well-formed";
    EXPECT_EQ(Undo().AdObjectForTests()->LastRequest().TestDevices(), TestDeviceRequest().TestDevices());
    // The first set-up has already left records behind, so the later checks compare against these
    // counts rather than against fixed numbers.
    size_t requested = Engine::Recorder::Count("ad-request", "rewarded");
    size_t released = Engine::Recorder::Count("ad-release", "rewarded");

    Apply(Document("app-2", 5, "u/2"));
    EXPECT_EQ(DemoAds::Service::Initializations("google"), 2);
    EXPECT_EQ(DemoAds::Service::AppId("google"), "app-2");
    EXPECT_EQ(Google->rewardAdsControllers.size(), 1u) << "merged by name";
    EXPECT_EQ(*Undo().GetAdsConfig()->id, "u/2");
    EXPECT_FALSE(Undo().IsLoaded());
    EXPECT_EQ(Engine::Recorder::Count("ad-request", "rewarded"), requested + 1) << "a new object's request";
    EXPECT_EQ(Engine::Recorder::Count("ad-release", "rewarded"), released + 1) << "the replaced object is released";
    // The three are b/1, i/1 and u/2; a fourth would mean that the object for u/1 is still alive.
    EXPECT_EQ(DemoAds::Service::LiveAds(), 3) << "one object per unit";
    Loaded();
    EXPECT_TRUE(Undo().IsLoaded());
}

TEST_F(GoogleAdapterTest, ARemovedUnitStillShowsAndTheParametersAreTheAdaptersWhateverTheDocumentSaid) {
    Apply(Document("app", 5));
    Loaded();
    // This document keeps the network but lists no units, and the undo video loaded earlier must
    // still be shown.
    Apply(R"({"data":[{"network":"google","active":1,"maxReward":5,"appId":"app"}]})");
    bool rewarded = false;
    ASSERT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, [&] { rewarded = true; }));
    Frames(1);
    ASSERT_TRUE(DemoAds::Service::CompleteShown());
    Frames(1);
    EXPECT_TRUE(rewarded);
    // The loop below would also pass on an empty event list; this flag proves that the reward
    // event was really among those checked.
    bool sawRewarded = false;
    for (const auto& event : Firebase::Analytics::Events()) {
        ASSERT_EQ(event.Parameters.size(), 2u) << event.Name;
        EXPECT_EQ(event.Parameters[0], (Firebase::Parameter{"Network", "google"})) << event.Name;
        if (event.Name == "undo_Reward__rewarded") {
            sawRewarded = true;
            EXPECT_EQ(event.Parameters[1], (Firebase::Parameter{"Format", "RewardVideo"}));
        }
    }
    EXPECT_TRUE(sawRewarded);
}

TEST_F(GoogleAdapterTest, WithMaxRewardOneARewardedVideoStopsTheBannerToo) {
    Apply(Document("app", 1));
    Loaded();
    ASSERT_TRUE(Google->ShowAds(EventName::banner, AdsFormat::Banner));
    ASSERT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, nullptr));
    // The video is closed before its countdown ends, yet the budget still drops from 1 to 0: the
    // count follows videos shown, not rewards paid.
    DemoAds::Service::CloseShown();
    Loaded();
    EXPECT_EQ(Google->CountRewaredVideo, 0);
    EXPECT_FALSE(Google->ShowAds(EventName::banner, AdsFormat::Banner));
    EXPECT_FALSE(Google->ShowAds(EventName::RwAdsUndo, AdsFormat::RewardVideo));
    ASSERT_TRUE(Undo().IsLoaded()) << "a new video loaded after the close";
    EXPECT_FALSE(Manager->IsHasRewardVideo()) << "a video the spent budget will not show is not offered";
    EXPECT_FALSE(Manager->IsHasRewardVideo(EventName::RwAdsUndo));
}

TEST_F(GoogleAdapterTest, AVideoRefusedBecauseAnotherAdIsOnScreenIsNotReportedShownAndStaysLoaded) {
    Apply(Document("app", 5));
    Loaded();
    // The interstitial occupies the screen, so the reward request that follows has to be turned
    // down even though its video is loaded.
    ASSERT_TRUE(Manager->ShowInterstitial(EventName::ItAdsReplay, 0));
    ASSERT_TRUE(DemoAds::Service::FullScreenShown());
    EXPECT_FALSE(Manager->ShowReward(EventName::RwAdsUndo, nullptr));
    EXPECT_EQ(Google->CountRewaredVideo, 5) << "nothing played, so nothing is charged";
    DemoAds::Service::CloseShown();
    Frames(1);
    EXPECT_TRUE(Undo().IsLoaded()) << "the refused video is still there to show";
    EXPECT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, nullptr));
}

TEST_F(GoogleAdapterTest, AnEarlyCloseGivesNoRewardAndLeavesTheButtonNotReadyUntilANewVideoLoads) {
    // A load of 3 s leaves a wide enough gap after the close to observe the button while no video
    // is ready.
    Configure([](DemoAds::Settings& settings) { settings.LoadSeconds = 3; });
    Apply(Document("app", 5));
    auto* object = Engine::GameObject::Create("Canvas");
    object->AddComponent<Engine::Image>();
    auto* button = object->AddComponent<Engine::Button>();
    object->AddComponent<ButtonRewardVideo>()->placement = EventName::RwAdsUndo;
    Seconds(3.1f);
    ASSERT_TRUE(Manager->IsHasRewardVideo());
    bool rewarded = false;
    ASSERT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, [&] { rewarded = true; }));
    Seconds(2);
    EXPECT_TRUE(DemoAds::Service::CloseShown()) << "closed before the 5 s countdown ended";
    // Only 1.6 s of the new 3 s load have passed here, so the button must still be disabled.
    Seconds(1.6f);
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(Manager->IsHasRewardVideo());
    EXPECT_FALSE(button->Interactable());
    Seconds(3.2f); // the 3 s load, then the button's next check
    EXPECT_TRUE(button->Interactable()) << "the new video loaded";
}

TEST_F(GoogleAdapterTest, ARewardSetAsideFirstPassAndTheCountdownPaysOnItsOwn) {
    Apply(Document("app", 5));
    Loaded();
    auto* object = Engine::GameObject::Create("Canvas");
    object->AddComponent<Engine::Image>();
    auto* button = object->AddComponent<Engine::Button>();
    object->AddComponent<ButtonRewardVideo>()->SetData(0);
    Frames(1);
    // The video has finished loading by now, so the disabled button comes from SetData(0) and not
    // from a missing ad.
    EXPECT_FALSE(button->Interactable()) << "SetData(0) holds from the first check";
    int rewards = 0;
    ASSERT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, [&] { ++rewards; }));
    // Just past the 5 s countdown. The reward arrives while the video is still open, and the close
    // afterwards must not pay a second time.
    Seconds(5.1f);
    EXPECT_EQ(rewards, 1) << "watched to the end of the countdown";
    EXPECT_TRUE(DemoAds::Service::CloseShown());
    Frames(1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(GoogleAdapterTest, FailedShowsNeitherPileObjectsNorLoadTwiceAndInvalidUnitsAreNeverRequested) {
    // The long latency keeps the first banner load in flight during the twenty show attempts
    // further down.
    Configure([](DemoAds::Settings& settings) { settings.LoadSeconds = 10; });
    // The undo unit gets an empty id and a second reward unit with a valid id is added, so exactly
    // one rewarded request is expected.
    Apply(Document("app", 5, "", R"(,{"name":"Ads_Game_Reward","id":"g/1"})"));
    EXPECT_EQ(Engine::Recorder::Count("ad-request", "rewarded"), 1u) << "the undo unit has no id";
    int lines = 0;
    for (const auto& line : GameLog) lines += line.find("not valid") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(Manager->ShowReward(EventName::RwAdsUndo, nullptr));
    EXPECT_FALSE(Manager->ShowReward(EventName::RwAdsUndo, nullptr));
    EXPECT_EQ(Engine::Recorder::Count("ad-request", "rewarded"), 1u) << "nor at a show attempt";
    lines = 0;
    for (const auto& line : GameLog) lines += line.find("not valid") != std::string::npos;
    EXPECT_EQ(lines, 1) << "said once";
    for (int level = 0; level < 20; ++level) {
        Manager->ShowBanner();
        Frames(5);
    }
    EXPECT_EQ(Engine::Recorder::Count("ad-request", "banner"), 1u) << "no second load while one is in flight";
    // From here on loads end without an ad, which makes each later show attempt find a failed
    // load.
    DemoAds::Service::SetFill("*", 0);
    for (int level = 0; level < 10; ++level) {
        Manager->ShowBanner();
        // Slightly longer than the 10 s latency, so each load has ended before the next attempt.
        // The first attempt starts nothing new and the other nine each request once, which gives 1
        // + 9 = 10.
        Seconds(10.1f);
    }
    // The first of them found the first load still under way.
    EXPECT_EQ(Engine::Recorder::Count("ad-request", "banner"), 10u) << "a failed load is retried at the next show attempt";
    // The three are the banner, the interstitial and the Ads_Game_Reward unit; the undo unit has
    // no id and so no object.
    EXPECT_EQ(DemoAds::Service::LiveAds(), 3) << "every replaced object was released";
}

TEST_F(GoogleAdapterTest, UnitsSetUpBeforeTheNetworkStartsAreKeptNotDroppedAsGhosts) {
    auto* late = Engine::GameObject::Create("LateGoogle")->AddComponent<GoogleAdsManager>();
    // Configures the adapter before any frame has run, so its start comes afterwards and must
    // leave the existing controllers in place.
    late->SetAdsConfig(FileUtils::LoadZipJsonData<AdsConfigData>(Document("app", 5))->data->front());
    ASSERT_EQ(late->rewardAdsControllers.size(), 1u);
    Frames(1); // its start
    EXPECT_EQ(late->rewardAdsControllers.size(), 1u);
    EXPECT_EQ(late->Type(), AdsType::Google);
    EXPECT_EQ(DemoAds::Service::LiveAds(), 3) << "no second set of ad objects";
}

TEST_F(GoogleAdapterTest, OfflineLoadsFailWithANetworkErrorAndNothingShows) {
    Platform->Offline = true;
    Apply(Document("app", 5));
    Loaded();
    EXPECT_EQ(Engine::Recorder::Count("ad-fail", "banner"), 1u);
    // The connection is back before the show attempt, so the load which that attempt starts can
    // succeed. The attempt itself still returns false, as nothing is loaded yet.
    Platform->Offline = false;
    EXPECT_FALSE(Manager->ShowReward(EventName::RwAdsUndo, nullptr)) << "a failed load waits for the next show attempt";
    Loaded();
    EXPECT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, nullptr));
}

TEST_F(GoogleAdapterTest, TheFacebookEntryNeverShowsAndTheFirstLoadedInterstitialIsKept) {
    std::string google = Document("app", 5);
    // Builds one document from two entries: the cut at the first network object drops the opening
    // of the google document but keeps its closing brackets, which then close the combined one.
    // The facebook entry has priority 9 and names the same interstitial placement as google.
    Apply(R"({"data":[{"network":"facebook","active":1,"priority":9,"maxReward":5,"interstitial":[{"name":"Ads_Replay_Event","id":"f","network":"facebook"}]},)" +
          google.substr(google.find("{\"network\"")));
    EXPECT_EQ(Facebook->interstitialAdsControllers.size(), 1u);
    Loaded();
    // FirstInterstitialAds does not own the controller, so it is locked here to keep the object
    // alive during the comparison.
    auto first = Manager->FirstInterstitialAds.lock();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first.get(), Google->GetAdsItem(EventName::ItAdsReplay, AdsFormat::Interstitial));
    EXPECT_TRUE(Manager->ShowInterstitial(EventName::ItAdsReplay, 0)) << "facebook passes it on to google";
    EXPECT_EQ(*Facebook->interstitialAdsControllers[0]->GetAdsConfig()->network, "facebook");
}

TEST_F(GoogleAdapterTest, AppEventsBeforeTheFacebookStartWaitBoundedBehindOneStart) {
    // Ten more events than fit are logged, e0 onwards, so e0 to e9 fall out and e10 becomes the
    // front.
    for (size_t i = 0; i < AdEventServices::MAX_WAITING + 10; ++i) AdEventServices::Log("e" + std::to_string(i), "google", "Banner");
    EXPECT_EQ(AdEventServices::Waiting(), AdEventServices::MAX_WAITING);
    Frames(2);
    EXPECT_EQ(AdEventServices::Waiting(), 0u);
    ASSERT_EQ(Facebook::Sdk::Events().size(), AdEventServices::MAX_WAITING);
    EXPECT_EQ(Facebook::Sdk::Events().front().Name, "e10") << "the oldest were dropped";
}

// Run under ThreadSanitizer too (-DTINTROVE_TSAN=ON).
TEST_F(GoogleAdapterTest, EventsFromAWorkerThreadReachGameStateOnlyOnTheMainThread) {
    Configure([](DemoAds::Settings& settings) { settings.WorkerThreadEvents = true; });
    std::thread::id mainThread = std::this_thread::get_id();
    Apply(Document("app", 5));
    Loaded();
    // The worker runs in real time, the frames on the virtual clock.
    auto frameUntil = [this](const std::function<bool()>& done) {
        // Gives up after 2000 frames, so an event that never arrives fails the check after the
        // loop instead of hanging the test.
        for (int frame = 0; frame < 2000 && !done(); ++frame) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    frameUntil([this] { return Undo().IsLoaded(); });
    ASSERT_TRUE(Undo().IsLoaded());
    // A default-constructed id stands for no thread, so it doubles as the sign that the reward has
    // not been called yet.
    std::thread::id rewardThread;
    ASSERT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, [&] { rewardThread = std::this_thread::get_id(); }));
    ASSERT_TRUE(DemoAds::Service::CompleteShown());
    frameUntil([&] { return rewardThread != std::thread::id(); });
    EXPECT_EQ(rewardThread, mainThread);
}

class AdRequestTest : public EngineFixture {};

TEST_F(AdRequestTest, OnlyWellFormedTestDeviceIdsAreNamedInTheOrderAdded) {
    GoogleMobileAds::AdRequest request;
    request.AddTestDevice("0123456789ABCDEF0123456789ABCDEF").AddTestDevice("FEDCBA9876543210FEDCBA9876543210");
    // Announces the error text the bad ids are about to cause, so it has to come before they are
    // added.
    ExpectError("is not 32 upper-case hex digits");
    // In order these have lower-case digits, 31 digits instead of 32, a G that is not a hex digit,
    // and no characters at all.
    for (const char* bad : {"0123456789abcdef0123456789abcdef", "0123456789ABCDEF0123456789ABCDE", "0123456789ABCDEF0123456789ABCDEG", ""})
        request.AddTestDevice(bad);
    EXPECT_EQ(ErrorLines.size(), 4u) << "one line per id left out";
    EXPECT_EQ(request.TestDevices(), (std::vector<std::string>{"0123456789ABCDEF0123456789ABCDEF", "FEDCBA9876543210FEDCBA9876543210"}));
}

} // namespace
