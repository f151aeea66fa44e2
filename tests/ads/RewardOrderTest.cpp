#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/google/GoogleAdsManager.h"
#include "ads/ironsource/IronSourceManager.h"
#include "ads/unity/UnityAdsManager.h"
#include "sdk/ads/DemoAdService.h"
#include "services/events/EventName.h"
#include "services/json/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/FirebaseEvents.h"

namespace {
using namespace Sloshkit;

// The ads manager with the three adapters that show videos, each over its stand-in, one active at a
// time; every one of them has two rewarded units, so a reward heard by both still pays once.
class RewardOrderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::GameObject* root = Engine::GameObject::Create("AdsManager");
        Manager = root->AddComponent<AdsManager>();
        Manager->googleAds = Engine::GameObject::Create("Google", root)->AddComponent<GoogleAdsManager>();
        Manager->ironSource = Engine::GameObject::Create("IronSource", root)->AddComponent<IronSourceManager>();
        Manager->unityAdsManager = Engine::GameObject::Create("Unity", root)->AddComponent<UnityAdsManager>();
        Frames(1);
    }
    void Apply(const std::string& network) {
        const std::string placement = network == "google" ? "u/1" : "Rewarded_Android";
        Manager->ProgressAdsConfig(FileUtils::LoadZipJsonData<AdsConfigData>(
            R"({"data":[{"network":")" + network + R"(","active":1,"maxReward":50,"appId":"app","reward":[)" +
            R"({"name":"Ads_Undo_Reward","id":")" + placement + R"("},{"name":"Ads_Bonus_Coin_Reward","id":")" + placement + R"("}]}]})"));
        Seconds(0.6f); // loaded
    }
    static long Logged(const std::string& event) {
        std::vector<std::string> names = FirebaseEventNames();
        return std::count(names.begin(), names.end(), event);
    }

    AdsManager* Manager = nullptr;
};

// The demo service tells an earned reward before the close, or some seconds after it. Within two
// seconds of the close it pays, once; later it pays nothing. Unity Ads tells a finished video's
// outcome with its close, so the order never reaches its units.
TEST_F(RewardOrderTest, AnEarnedRewardPaysOnceInEitherOrderOfRewardAndCloseOnEveryNetwork) {
    struct Case {
        std::optional<double> rewardAfterClose;
        int paidByGoogle, paidByIronSource, paidByUnity;
    };
    bool first = true;
    for (const Case& order : std::vector<Case>{{std::nullopt, 1, 1, 1}, {0, 1, 1, 1}, {1.5, 1, 1, 1}, {3, 0, 0, 1}}) {
        for (const std::string network : {"google", "ironsource", "unity"}) {
            const std::string label = network + " reward " + (order.rewardAfterClose ? std::to_string(*order.rewardAfterClose) + " s after" : "before") + " the close";
            if (!std::exchange(first, false)) { // a new world for each case
                TearDown();
                SetUp();
            }
            DemoAds::Settings settings;
            settings.RewardAfterCloseSeconds = order.rewardAfterClose;
            DemoAds::Service::Configure(settings);
            Apply(network);
            int paid = 0;
            ASSERT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, [&] { ++paid; })) << label;
            Frames(1);
            ASSERT_TRUE(DemoAds::Service::CompleteShown()) << label;
            Seconds(4);
            const int expected = network == "google" ? order.paidByGoogle : network == "ironsource" ? order.paidByIronSource
                                                                                                    : order.paidByUnity;
            EXPECT_EQ(paid, expected) << label;
            EXPECT_EQ(Logged("undo_Reward__rewarded"), expected) << label;
            EXPECT_EQ(Logged("bonus_coin_Reward__rewarded"), 0) << label;
        }
    }
}

// A network of the test's own, written as a new adapter would be: it shows, and tells the reward
// through the unit's rewarded event, as often as its SDK does, for its own show or another's.
struct NewNetworkUnit : BaseAdsController {
    bool Show() override { return true; }
};
class NewNetwork : public BaseNetworkAdsManager {
public:
    void SetAdsConfig(std::shared_ptr<AdsNetworkConfig> item) override {
        BaseNetworkAdsManager::SetAdsConfig(std::move(item));
        GetListRewardAds<NewNetworkUnit>();
    }

protected:
    void SetType() override {}
};

TEST_F(RewardOrderTest, ANewNetworkThatOnlyTellsTheRewardPaysTheRequestOnceThroughTheBase) {
    auto* network = Engine::GameObject::Create("NewNetwork")->AddComponent<NewNetwork>();
    Manager->unityAdsManager = network;
    Frames(1);
    Manager->ProgressAdsConfig(FileUtils::LoadZipJsonData<AdsConfigData>(
        std::string(R"({"data":[{"network":"unity","active":1,"maxReward":50,"reward":[{"name":"Ads_Undo_Reward"},{"name":"Ads_Bonus_Coin_Reward"}]}]})")));
    int paid = 0;
    ASSERT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, [&] { ++paid; }));
    network->GetAdsItem(EventName::RwAdsBonusCoin, AdsFormat::RewardVideo)->OnRewarded(); // a unit that did not show
    EXPECT_EQ(paid, 0);
    BaseAdsController& shown = *network->GetAdsItem(EventName::RwAdsUndo, AdsFormat::RewardVideo);
    shown.OnRewarded();
    shown.OnRewarded(); // the SDK tells it again
    EXPECT_EQ(paid, 1);
}

} // namespace
