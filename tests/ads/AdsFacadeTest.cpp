#include <gtest/gtest.h>

#include <string>

#include "ads/AdsController.h"
#include "ads/AdsManager.h"
#include "ads/google/GoogleAdsManager.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/progress/Preference.h"
#include "sdk/ads/DemoAdService.h"
#include "services/events/EventName.h"
#include "services/json/FileUtils.h"
#include "support/EngineFixture.h"

namespace {
using namespace Sloshkit;

// The game-side facade in front of the ads manager with the AdMob adapter over the demo service.
class AdsFacadeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::OpenInMemory();
        Engine::GameObject* root = Engine::GameObject::Create("AdsManager");
        Manager = root->AddComponent<AdsManager>();
        Manager->googleAds = Engine::GameObject::Create("Google", root)->AddComponent<GoogleAdsManager>();
        Ads = Engine::GameObject::Create("AdsController")->AddComponent<AdsController>();
        Frames(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::PlayerPrefs::Close();
    }
    // An AdMob entry with the replay interstitial and the undo video, and the pacing keys given.
    void Apply(const std::string& pacing = "") {
        Manager->ProgressAdsConfig(FileUtils::LoadZipJsonData<AdsConfigData>(
            "{" + pacing + (pacing.empty() ? "" : ",") +
            R"("data":[{"network":"google","active":1,"maxReward":50,"appId":"app","interstitial":[{"name":"Ads_Replay_Event","id":"i/1"}],)"
            R"("reward":[{"name":"Ads_Undo_Reward","id":"u/1"}]}]})"));
        Seconds(0.6f); // loaded
    }
    static size_t Interstitials() { return Engine::Recorder::Count("ad-show", "interstitial"); }

    AdsManager* Manager = nullptr;
    AdsController* Ads = nullptr;
};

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

} // namespace
