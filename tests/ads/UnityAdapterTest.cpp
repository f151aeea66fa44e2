/*
 * Takes the Unity Ads adapter from a JSON configuration to videos on screen and checks what loads,
 * what pays and what is logged. Document builds the text, Apply parses it and merges it into the
 * manager's units, Loaded lets the placements answer, and a show goes through the manager while
 * the demo service ends it. Results are read back from the units, the game log and the Firebase
 * event names. By default the undo and tube units share one placement, so several tests depend on
 * telling units apart when the SDK names only the placement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "ads/AdsManager.h"
#include "ads/unity/UnityAdsManager.h"
#include "sdk/ads/DemoAdService.h"
#include "sdk/unity/UnityAds.h"
#include "services/events/EventName.h"
#include "services/json/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/FirebaseEvents.h"

namespace {
using namespace Sloshkit;

// The ads manager with the Unity Ads adapter alone, over the Unity Ads stand-in.
class UnityAdapterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::GameObject* root = Engine::GameObject::Create("AdsManager");
        Manager = root->AddComponent<AdsManager>();
        Unity = Engine::GameObject::Create("Unity", root)->AddComponent<UnityAdsManager>();
        // Assigned before the first frame runs, so the manager has its adapter by then.
        Manager->unityAdsManager = Unity;
        Frames(1);
    }
    // A unity entry: a banner (ignored), the replay interstitial, the undo video (its record
    // claiming another network and format) and the extra-tube video, with their placement ids.
    static std::string Document(const std::string& gameId, const std::string& undoPlacement = "Rewarded_Android",
                                const std::string& tubePlacement = "Rewarded_Android") {
        // Undo() later finds its unit among the reward videos although the record says "Banner"
        // and "google": the section a record stands in decides, not these two fields.
        return R"({"data":[{"network":"unity","active":1,"maxReward":5,"appId":")" + gameId +
               R"(","banner":[{"name":"Ads_Banner_Event","id":"Banner_Android"}],"interstitial":[{"name":"Ads_Replay_Event","id":"Interstitial_Android"}],)" +
               R"("reward":[{"name":"Ads_Undo_Reward","id":")" + undoPlacement + R"(","network":"google","adsFormat":"Banner"},)" +
               R"({"name":"Ads_Game_Reward","id":")" + tubePlacement + R"("}]}]})";
    }
    void Apply(const std::string& document) { Manager->ProgressAdsConfig(FileUtils::LoadZipJsonData<AdsConfigData>(document)); }
    void Loaded() { Seconds(0.6f); } // the demo latency and the hand-over to the main thread
    // Dereferenced without a check, so a document holding the unit must have been applied first;
    // the same goes for Tube().
    BaseAdsController& Undo() { return *Unity->GetAdsItem(EventName::RwAdsUndo, AdsFormat::RewardVideo); }
    BaseAdsController& Tube() { return *Unity->GetAdsItem(EventName::RwAdsBuyTube, AdsFormat::RewardVideo); }
    static long Logged(const std::string& event) {
        std::vector<std::string> names = FirebaseEventNames();
        return std::count(names.begin(), names.end(), event);
    }

    AdsManager* Manager = nullptr;
    UnityAdsManager* Unity = nullptr;
};

TEST_F(UnityAdapterTest, TheSdkStartsOncePerGameIdWithTestModeOffAndBannerUnitsAreIgnored) {
    Apply(Document("game-1"));
    // The same game id again must not start the SDK a second time, so the count below stays 1.
    Apply(Document("game-1"));
    EXPECT_EQ(DemoAds::Service::Initializations("unity"), 1);
    EXPECT_FALSE(UnityAds::Advertisement::IsTestMode());
    EXPECT_TRUE(Unity->bannerAdsControllers.empty());
    // Waits first, so the refused banner cannot be put down to a load still under way.
    Loaded();
    EXPECT_FALSE(Unity->ShowAds(EventName::banner, AdsFormat::Banner));
    // Compares addresses: the manager must point at the adapter's own unit, not at an equal copy.
    EXPECT_EQ(Manager->FirstInterstitialAds.lock().get(), Unity->GetAdsItem(EventName::ItAdsReplay, AdsFormat::Interstitial));

    Apply(Document("game-2"));
    // One start for each distinct id: game-1 applied twice and game-2 once make 2.
    EXPECT_EQ(DemoAds::Service::Initializations("unity"), 2);
    EXPECT_EQ(UnityAds::Advertisement::GameId(), "game-2");
}

TEST_F(UnityAdapterTest, NothingIsLoadedBeforeItsPlacementIsReadyAndAReadyForAnotherPlacementChangesNothing) {
    // Set before Apply, because applying the document already asks for the loads. The tube gets a
    // placement of its own here, or it would fail together with the undo.
    DemoAds::Service::SetFill("Rewarded_Android", 0);
    Apply(Document("game", "Rewarded_Android", "Rewarded_iOS"));
    EXPECT_FALSE(Undo().IsLoaded()) << "asked for, not ready";
    EXPECT_FALSE(Manager->IsHasRewardVideo());
    Loaded(); // the tube's placement and the interstitial's are ready, the undo's failed
    EXPECT_TRUE(Tube().IsLoaded());
    EXPECT_FALSE(Undo().IsLoaded());
    EXPECT_EQ(Logged("undo_Reward__loaded"), 0);
    EXPECT_FALSE(Manager->IsHasRewardVideo(EventName::RwAdsUndo));
    EXPECT_FALSE(Manager->ShowReward(EventName::RwAdsUndo, nullptr));
}

TEST_F(UnityAdapterTest, AChangedPlacementIdIsLoadedAtTheMergeAndShowsOnceReady) {
    Apply(Document("game"));
    Loaded();
    ASSERT_TRUE(Undo().IsLoaded());
    // Only the undo's placement changes; the tube stays on Rewarded_Android, which is why that one
    // can still be ready at the end.
    Apply(Document("game", "Rewarded_iOS"));
    // Two applied documents with two videos each still make 2 units, not 4.
    EXPECT_EQ(Unity->rewardAdsControllers.size(), 2u) << "merged by name";
    EXPECT_EQ(*Undo().GetAdsConfig()->id, "Rewarded_iOS");
    EXPECT_FALSE(Undo().IsLoaded());
    Loaded();
    EXPECT_TRUE(Undo().IsLoaded());
    ASSERT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, nullptr));
    // A placement stops being ready once its ad is shown, so readiness tells which of the two was
    // used.
    EXPECT_FALSE(UnityAds::Advertisement::IsReady("Rewarded_iOS")) << "the new placement was the one shown";
    EXPECT_TRUE(UnityAds::Advertisement::IsReady("Rewarded_Android"));
}

// How the player ends the undo video, and what it gives.
struct Ending {
    const char* how;
    double watchSeconds;
    bool (*end)(); // none: another ad on screen keeps the video off it
    // Expected counts for the undo unit: callback runs (and rewarded events), show_success events,
    // and fail events.
    int rewards, impressions, fails;
};

// Found by GoogleTest through the argument's namespace, so it must stay in the same one as Ending;
// it prints the name in place of the struct's raw bytes.
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.how; }

// Adds the parameter on top of the fixture, so each ending gets a fresh setup and the plain tests
// need no parameter.
class UnityEndingTest : public UnityAdapterTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(UnityEndingTest, OnlyAVideoWatchedToItsRewardPaysAndTheUnitIsReadyAgainAfter) {
    const Ending& ending = GetParam();
    Apply(Document("game"));
    Loaded();
    if (!ending.end) {
        // The interstitial has to be on screen before the video is asked for; it is what keeps the
        // video off.
        ASSERT_TRUE(Manager->ShowInterstitial(EventName::ItAdsReplay, 0));
    }
    int rewards = 0;
    // True even when another ad is up: the request is accepted, and the failure comes later as a
    // fail event.
    ASSERT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, [&] { ++rewards; }));
    Seconds(static_cast<float>(ending.watchSeconds));
    if (ending.end) {
        ASSERT_TRUE(ending.end());
    }
    Frames(1);
    EXPECT_EQ(rewards, ending.rewards);
    EXPECT_EQ(Logged("undo_Reward__rewarded"), ending.rewards);
    // Independent of the reward: a video closed after one second still counts as shown, 1
    // impression and 0 rewards.
    EXPECT_EQ(Logged("undo_Reward__show_success"), ending.impressions);
    EXPECT_EQ(Logged("undo_Reward__fail"), ending.fails);
    // The result is not asserted, since in the other cases the video has already ended and nothing
    // is left to close.
    DemoAds::Service::CloseShown(); // the interstitial, if one is up
    Loaded();
    EXPECT_TRUE(Manager->IsHasRewardVideo(EventName::RwAdsUndo)) << "the SDK loads the placement's next ad";
}

// The last argument turns each name into part of the test's name, so names must be unique and hold
// only letters, digits or underscores. ClosedEarly and ClosedAfterTheCountdown end by the same
// call; only the time watched, 1 against 5.1 seconds, moves the reward from 0 to 1.
INSTANTIATE_TEST_SUITE_P(Endings, UnityEndingTest,
                         ::testing::Values(Ending{"ClosedEarly", 1, &DemoAds::Service::CloseShown, 0, 1, 0},
                                           Ending{"Skipped", 1, &DemoAds::Service::SkipShown, 0, 1, 0},
                                           Ending{"WatchedToTheEnd", 1, &DemoAds::Service::CompleteShown, 1, 1, 0},
                                           Ending{"ClosedAfterTheCountdown", 5.1, &DemoAds::Service::CloseShown, 1, 1, 0},
                                           Ending{"KeptOffByAnotherAd", 1, nullptr, 0, 0, 1}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.how); });

TEST_F(UnityAdapterTest, OfUnitsSharingAPlacementOnlyTheOneShownReactsAndEveryEventReadsUnity) {
    Apply(Document("game"));
    Loaded();
    ASSERT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, nullptr));
    Frames(1);
    EXPECT_FALSE(Tube().IsLoaded()) << "the placement's ad is on screen";
    ASSERT_TRUE(DemoAds::Service::CompleteShown());
    Frames(1);
    EXPECT_EQ(Logged("undo_Reward__show_success"), 1);
    EXPECT_EQ(Logged("undo_Reward__rewarded"), 1);
    EXPECT_EQ(Logged("buy_tube_Reward__show_success"), 0);
    EXPECT_EQ(Logged("buy_tube_Reward__rewarded"), 0);
    // Without this an empty list would pass the loop below unchecked.
    ASSERT_FALSE(Firebase::Analytics::Events().empty());
    for (const auto& event : Firebase::Analytics::Events()) {
        ASSERT_EQ(event.Parameters.size(), 2u) << event.Name;
        EXPECT_EQ(event.Parameters[0], (Firebase::Parameter{"Network", "unity"})) << event.Name;
        // rfind with position 0 is a prefix test: "replay_full__failed" gives Interstitial,
        // "undo_Reward__rewarded" gives RewardVideo.
        std::string format = event.Name.rfind("replay_full", 0) == 0 ? "Interstitial" : "RewardVideo";
        EXPECT_EQ(event.Parameters[1], (Firebase::Parameter{"Format", format})) << event.Name;
    }
}

TEST_F(UnityAdapterTest, AnUnknownPlacementIsSaidOnceFailsEveryUnitAndNeverShows) {
    Apply(Document("game", "Nope"));
    // One frame is enough, as the error does not wait for the load latency.
    Frames(1);
    // The quotes are part of the search, so only lines that quote the placement's name are
    // counted.
    EXPECT_EQ(std::count_if(GameLog.begin(), GameLog.end(), [](const std::string& line) { return line.find("\"Nope\"") != std::string::npos; }), 1);
    EXPECT_EQ(Logged("undo_Reward__fail"), 1);
    EXPECT_EQ(Logged("replay_full__failed"), 1) << "an error names no placement: every unit logs it";
    Loaded();
    EXPECT_FALSE(Manager->ShowReward(EventName::RwAdsUndo, nullptr));
}

// A remote document may hold a Unity Ads unit without an id (valid: the id may be empty for every
// network but AdMob and "facebook"). It is not loaded: one line, and no unit logs a failure.
TEST_F(UnityAdapterTest, AUnitWithoutAnIdIsNotLoadedWithOneLineAndNoFailureEvents) {
    // Covers both ways to lack an id: the tube's record has no id key, the bonus coin's has an
    // empty one.
    Apply(R"({"data":[{"network":"unity","active":1,"maxReward":5,"appId":"game","interstitial":[{"name":"Ads_Replay_Event","id":"Interstitial_Android"}],)"
          R"("reward":[{"name":"Ads_Undo_Reward","id":"Rewarded_Android"},{"name":"Ads_Game_Reward"},{"name":"Ads_Bonus_Coin_Reward","id":""}]}]})");
    Loaded();
    std::vector<std::string> names = FirebaseEventNames();
    // "fail" matches the videos' "__fail" and the interstitial's "__failed" alike.
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& name) { return name.find("fail") != std::string::npos; }), 0);
    // One line for each unit, named by its record, not one line for both together.
    for (const char* unit : {"\"Ads_Game_Reward\"", "\"Ads_Bonus_Coin_Reward\""})
        EXPECT_EQ(std::count_if(GameLog.begin(), GameLog.end(), [&](const std::string& line) { return line.find(unit) != std::string::npos; }), 1) << unit;
    EXPECT_TRUE(Undo().IsLoaded()) << "the units with an id load as before";
    EXPECT_FALSE(Manager->ShowReward(EventName::RwAdsBuyTube, nullptr));
}

} // namespace
