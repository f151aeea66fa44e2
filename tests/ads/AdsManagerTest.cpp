/*
 * Drives an AdsManager over four recording networks and checks which of them it asks, in what
 * order, and what each request leaves behind. A test hands a JSON document to Apply, which maps it
 * to records for the manager; later show and hide calls reach the networks, which append their key
 * and the placement to one shared log. TakeAsked returns that log and empties it, so each check
 * covers just the requests since the last take. Engine log lines are split by level, so that
 * silence can be checked too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdsTrackingManager.h"
#include "engine/core/Log.h"
#include "services/events/EventName.h"
#include "services/json/FileUtils.h"
#include "support/EngineFixture.h"

namespace {
using namespace Sloshkit;

// An ad unit whose name and loaded state are fixed at construction, so queries can be tested
// without any loading.
struct Unit : BaseAdsController {
    explicit Unit(const std::string& name, bool loaded) {
        adsConfig = std::make_shared<AdsConfigItem>();
        adsConfig->name = name;
        isLoaded = loaded;
    }
    bool Show() override { return ++Shows, true; }
    int Shows = 0;
};

// A network that writes every request into the test's log and shows the placements it is told to.
class TestNetwork : public BaseNetworkAdsManager {
public:
    std::string Key;
    std::vector<std::string>* Log = nullptr;
    std::set<std::string> Shows; // placements it shows
    std::vector<std::shared_ptr<AdsNetworkConfig>> Configs;

    // The pointer is copied into Configs before it is moved on to the base; in the other order a
    // null could be recorded. Configs thus holds one entry for each set-up, in call order.
    void SetAdsConfig(std::shared_ptr<AdsNetworkConfig> item) override {
        Configs.push_back(item);
        BaseNetworkAdsManager::SetAdsConfig(std::move(item));
    }
    // The request is logged before the answer is decided, so refusals show up too. Shows starts
    // empty, so a network refuses everything until a test fills it.
    bool ShowAds(const std::string& name, AdsFormat) override {
        Log->push_back(Key + ":" + name);
        return Shows.count(name) > 0;
    }
    void HideAds(const std::string& name, AdsFormat) override { Log->push_back(Key + ":hide " + name); }

protected:
    void SetType() override {}
};

class AdsManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The sink captures this fixture and must not outlive it, so TearDown removes it first.
        // Any level other than Info counts as a warning.
        Engine::Debug::SetSink([this](Engine::LogLevel level, const std::string& line) {
            (level == Engine::LogLevel::Info ? Lines : Warnings).push_back(line);
        });
        Engine::GameObject* root = Engine::GameObject::Create("AdsManager");
        Manager = root->AddComponent<AdsManager>();
        Manager->ironSource = Network(*root, "ironsource");
        Manager->googleAds = Network(*root, "google");
        Manager->facebookAdsManager = Network(*root, "facebook");
        Manager->unityAdsManager = Network(*root, "unity");
        // The slots are filled before this frame runs, so the manager is wired up when it starts
        // and reads its tracking document.
        Frames(1);
    }
    void TearDown() override {
        Engine::Debug::SetSink(nullptr);
        EngineFixture::TearDown();
    }
    // The component belongs to its game object; the map and the manager's slot merely point to it.
    // All four networks write to the same vector, which keeps the order across networks.
    TestNetwork* Network(Engine::GameObject& root, const std::string& key) {
        auto* network = Engine::GameObject::Create(key, &root)->AddComponent<TestNetwork>();
        network->Key = key;
        network->Log = &Asked;
        Networks[key] = network;
        return network;
    }
    void Apply(const std::string& document) { Manager->ProgressAdsConfig(FileUtils::LoadZipJsonData<AdsConfigData>(document)); }
    // Every network shows every placement.
    void ShowEverywhere() {
        for (auto& [key, network] : Networks) network->Shows = {EventName::banner, EventName::ItAdsReplay, EventName::RwAdsUndo};
    }
    std::vector<std::string> TakeAsked() { return std::exchange(Asked, {}); }

    AdsManager* Manager = nullptr;
    std::map<std::string, TestNetwork*> Networks;
    std::vector<std::string> Asked;
    std::vector<std::string> Warnings;
    std::vector<std::string> Lines;
};

const char* const ONE_NETWORK = R"({"minLevel":2,"data":[{"network":"ironsource","active":1,"maxReward":5}]})";

TEST_F(AdsManagerTest, BeforeAnyDocumentNothingIsAskedOrCounted) {
    ShowEverywhere();
    bool rewarded = false;
    EXPECT_FALSE(Manager->ShowInterstitial(EventName::ItAdsReplay, 0));
    EXPECT_FALSE(Manager->ShowReward(EventName::RwAdsUndo, [&] { rewarded = true; }));
    Manager->ShowBanner();
    EXPECT_EQ(Manager->TotalCountShowFullAds(), 0);
    EXPECT_TRUE(Asked.empty());
    EXPECT_FALSE(AdsTrackingManager::Instance()->TakeRewardAction()) << "a request that was refused stores no action";
    EXPECT_FALSE(rewarded);
}

// The counter moves on with each request, whether or not an ad appears. Request 3 reaches the
// network and is refused, yet 4 is not a retry: the next ones to get through are 6 and 9.
TEST_F(AdsManagerTest, WithStepThreeOnlyEveryThirdCountedRequestReachesTheNetworks) {
    Apply(R"({"stepShowFullAds":3,"data":[{"network":"ironsource","active":1,"maxReward":5}]})");
    std::vector<int> reached, shown;
    for (int request = 1; request <= 9; ++request) {
        if (request == 6) Networks["ironsource"]->Shows = {EventName::ItAdsReplay}; // the third one finds nothing loaded
        if (Manager->ShowInterstitial(EventName::ItAdsReplay, 0)) shown.push_back(request);
        if (!TakeAsked().empty()) reached.push_back(request);
    }
    EXPECT_EQ(reached, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(shown, (std::vector<int>{6, 9}));
    EXPECT_EQ(Manager->TotalCountShowFullAds(), 9);
}

// Steps of 0, 1, -3 and the lowest 32-bit value all end up as 1, so with one active network three
// requests give three log entries.
TEST_F(AdsManagerTest, AStepBelowTwoMeansEveryRequest) {
    for (const char* step : {"0", "1", "-3", "-2147483648"}) {
        Apply(std::string(R"({"stepShowFullAds":)") + step + R"(,"data":[{"network":"unity","active":1,"maxReward":5}]})");
        EXPECT_EQ(Manager->StepShowFullAds(), 1) << step;
        for (int request = 0; request < 3; ++request) Manager->ShowInterstitial(EventName::ItAdsReplay, 0);
        EXPECT_EQ(TakeAsked().size(), 3u) << step;
    }
}

// Sorting leaves ironsource (5), unity (5) and google (1). The other five entries drop out without
// a warning: active must be exactly 1, so 0 and 2 both fail, the network name is case-sensitive,
// and an entry that is null or has no name is passed over.
TEST_F(AdsManagerTest, ActiveNetworksAreTriedByPriorityWithTiesInDocumentOrder) {
    Apply(R"({"minLevel":4,"data":[
        {"network":"google","active":1,"priority":1},
        {"network":"ironsource","active":1,"priority":5},
        {"network":"facebook","active":0,"priority":9},
        {"network":"unity","active":1,"priority":5},
        {"network":"facebook","active":2,"priority":9},
        {"network":"Google","active":1,"priority":9},
        {"active":1,"priority":9},
        null]})");
    Manager->ShowBanner();
    EXPECT_EQ(TakeAsked(), (std::vector<std::string>{"ironsource:" + EventName::banner, "unity:" + EventName::banner,
                                                     "google:" + EventName::banner}));
    EXPECT_TRUE(Networks["facebook"]->Configs.empty());
    EXPECT_EQ(Manager->MinLevelShowAds(), 4);
    EXPECT_TRUE(Warnings.empty()) << Warnings.front();

    // ironsource is asked and refuses, unity shows, and google is not reached, which gives two
    // entries. Hiding has no such early stop.
    Networks["unity"]->Shows = {EventName::banner};
    Manager->ShowBanner();
    EXPECT_EQ(TakeAsked().size(), 2u) << "the walk stops at the first network that shows";
    Manager->HideBanner();
    EXPECT_EQ(TakeAsked().size(), 3u) << "hiding asks every network";
}

// An unstable sort can keep a short list in order by chance, so forty equal entries make a
// reordering visible. Repeated networks stay separate entries and are each asked.
TEST_F(AdsManagerTest, ManyEqualPrioritiesKeepTheirDocumentOrder) {
    std::string document = R"({"data":[)";
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        const char* key = i % 3 == 0 ? "google" : "unity";
        document += std::string(i ? "," : "") + R"({"active":1,"priority":7,"network":")" + key + R"("})";
        expected.push_back(std::string(key) + ":" + EventName::ItAdsReplay);
    }
    Apply(document + "]}");
    Manager->ShowInterstitial(EventName::ItAdsReplay, 0);
    EXPECT_EQ(TakeAsked(), expected);
}

// The entry with priority 2 sorts first, so the set-ups run with maxReward 3 and then 7. The
// second replaces the configuration, leaving 7, while the video budget stays at the 3 from the
// first.
TEST_F(AdsManagerTest, ANetworkListedTwiceIsSetUpTwiceAndAskedTwice) {
    Apply(R"({"data":[{"network":"unity","active":1,"priority":1,"maxReward":7},
                     {"network":"unity","active":1,"priority":2,"maxReward":3}]})");
    TestNetwork& unity = *Networks["unity"];
    ASSERT_EQ(unity.Configs.size(), 2u);
    EXPECT_EQ(unity.adsConfig->maxReward, 7) << "the later-sorted entry is set up last";
    EXPECT_EQ(unity.CountRewaredVideo, 3) << "the budget comes from the first set-up of the run";
    EXPECT_FALSE(Manager->ShowInterstitial(EventName::ItAdsReplay, 0));
    EXPECT_EQ(TakeAsked(), (std::vector<std::string>{"unity:" + EventName::ItAdsReplay, "unity:" + EventName::ItAdsReplay}));
}

TEST_F(AdsManagerTest, ADocumentWithoutNetworksSwitchesAdsOffOnlineAndChangesNothingOffline) {
    ShowEverywhere();
    Apply(ONE_NETWORK);
    for (const char* empty : {R"({"data":[]})", R"({"minLevel":3})", "null", ""}) {
        // The previous round ends offline, so each case goes back online and applies the
        // one-network set-up again. Lines is cleared after that, so that just the empty document's
        // output is counted.
        Platform->Offline = false;
        Apply(ONE_NETWORK);
        Lines.clear();
        Apply(empty);
        EXPECT_FALSE(Manager->IsInited) << empty;
        EXPECT_EQ(Lines.size(), 1u) << "the off switch says so: " << empty;
        EXPECT_FALSE(Manager->ShowReward(EventName::RwAdsUndo, nullptr)) << empty;
        EXPECT_TRUE(TakeAsked().empty()) << empty;

        // The online pass above has just switched the manager off. Applying the same document
        // offline leaves it ready again, with ironsource still in its list and nothing logged.
        Platform->Offline = true;
        Lines.clear();
        Apply(empty);
        EXPECT_TRUE(Manager->IsInited) << empty;
        EXPECT_TRUE(Lines.empty()) << empty;
        Manager->ShowBanner();
        EXPECT_EQ(TakeAsked(), std::vector<std::string>{"ironsource:" + EventName::banner}) << "the networks it had stay: " << empty;
    }
    EXPECT_EQ(Manager->MinLevelShowAds(), 2) << "nothing of a document without networks is taken";
}

// An empty list switches ads off, but a list whose entries are all filtered out is a valid set-up:
// it replaces the earlier ironsource entry and leaves the manager ready with nobody to ask.
TEST_F(AdsManagerTest, ADocumentWhoseEntriesAllTakeNoPartLeavesTheManagerReadyWithNoNetwork) {
    ShowEverywhere();
    Apply(ONE_NETWORK);
    Apply(R"({"data":[{"network":"ironsource","active":0}]})");
    EXPECT_TRUE(Manager->IsInited);
    EXPECT_TRUE(Manager->Networks().empty());
    EXPECT_FALSE(Manager->ShowInterstitial(EventName::ItAdsReplay, 0));
    EXPECT_EQ(Manager->TotalCountShowFullAds(), 1) << "the request still counts";
}

// ironsource has the higher priority and shows, so its budget goes from 4 to 3 while google keeps
// 4. TestNetwork never takes the stored action, so the test does it in place of an ad unit. The
// second show brings the budget to 2, and the banner request after it costs nothing.
TEST_F(AdsManagerTest, AShownRewardedVideoCostsItsNetworkOneAndItsActionIsTakenOnce) {
    Apply(R"({"data":[{"network":"google","active":1,"priority":1,"maxReward":4},
                     {"network":"ironsource","active":1,"priority":2,"maxReward":4}]})");
    Networks["ironsource"]->Shows = {EventName::RwAdsUndo};
    int rewards = 0;
    EXPECT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, [&] { ++rewards; }));
    EXPECT_EQ(Networks["ironsource"]->CountRewaredVideo, 3);
    EXPECT_EQ(Networks["google"]->CountRewaredVideo, 4);
    AdsTrackingManager& tracking = *AdsTrackingManager::Instance();
    EXPECT_EQ(tracking.PointShow(), EventName::RwAdsUndo);
    std::function<void()> action = tracking.TakeRewardAction();
    ASSERT_TRUE(action);
    action();
    EXPECT_FALSE(tracking.TakeRewardAction()) << "the unit that shows takes it, once";
    EXPECT_EQ(rewards, 1);

    EXPECT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, [&] { ++rewards; }));
    Manager->ShowBanner(); // a banner request before any unit took the action
    EXPECT_FALSE(tracking.HasRewardAction()) << "a banner request clears the pending reward";
    EXPECT_EQ(Networks["ironsource"]->CountRewaredVideo, 2);
}

// google sorts first but has no manager behind it. That costs one warning quoting the key, and the
// set-up goes on to unity.
TEST_F(AdsManagerTest, AnUnsetNetworkSlotIsSkippedWithOneLine) {
    Manager->googleAds = nullptr;
    Apply(R"({"data":[{"network":"google","active":1,"priority":2},{"network":"unity","active":1,"priority":1}]})");
    ASSERT_EQ(Warnings.size(), 1u);
    EXPECT_NE(Warnings[0].find("\"google\""), std::string::npos) << Warnings[0];
    Manager->ShowBanner();
    EXPECT_EQ(TakeAsked(), std::vector<std::string>{"unity:" + EventName::banner});
}

TEST_F(AdsManagerTest, QueriesLookAtLoadedRewardedUnitsInNetworkOrder) {
    Apply(R"({"data":[{"network":"google","active":1,"priority":2,"maxReward":5},{"network":"unity","active":1,"priority":1,"maxReward":5}]})");
    EXPECT_FALSE(Manager->IsHasRewardVideo(EventName::RwAdsUndo));
    // google comes first but its unit is not loaded, so the search has to go on to unity's. The
    // bonus-coin unit is loaded too, but it sits in the interstitial list and must not answer a
    // rewarded query.
    Networks["google"]->rewardAdsControllers.push_back(std::make_shared<Unit>(EventName::RwAdsUndo, false));
    Networks["unity"]->rewardAdsControllers.push_back(std::make_shared<Unit>(EventName::RwAdsUndo, true));
    Networks["unity"]->interstitialAdsControllers.push_back(std::make_shared<Unit>(EventName::RwAdsBonusCoin, true));
    EXPECT_TRUE(Manager->IsHasRewardVideo(EventName::RwAdsUndo));
    EXPECT_FALSE(Manager->IsHasRewardVideo(EventName::RwAdsBonusCoin)) << "only rewarded units count";
    EXPECT_TRUE(Manager->IsHasRewardVideo()) << "unity's undo unit is loaded";

    Manager->ShowFirstinterstitialAds(); // none yet: nothing happens
    auto first = std::make_shared<Unit>(EventName::ItAdsReplay, true);
    Manager->FirstInterstitialAds = first;
    Manager->IsInited = false;
    Manager->ShowFirstinterstitialAds();
    EXPECT_EQ(first->Shows, 1) << "neither readiness nor the step rule is consulted";
}

// All the networks refuse here, so the banner walk runs to its end and the log shows the full
// order of the packaged document.
TEST_F(AdsManagerTest, StartReadsThePackagedTrackingAndThePackagedSetUpApplies) {
    ASSERT_NE(Manager->trackingNameData, nullptr);
    EXPECT_NE(Manager->trackingNameData->Find(EventName::ItAdsNextLevel), nullptr);
    Manager->ProgressAdsConfig(FileUtils::LoadZipJsonData<AdsConfigData>(Engine::Resources::LoadText("AdsConfig")));
    Manager->ShowBanner();
    EXPECT_EQ(TakeAsked(), (std::vector<std::string>{"ironsource:" + EventName::banner, "google:" + EventName::banner,
                                                     "unity:" + EventName::banner}));
    EXPECT_TRUE(Warnings.empty());
}

} // namespace
