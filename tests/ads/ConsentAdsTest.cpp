/*
 * Checks that no ad is requested and no analytics event leaves the device before the player has
 * answered the matching consent question. The fixture builds an AdsManager with Google, IronSource
 * and Unity adapters on child objects, and the tests feed it the packaged configuration, answer
 * through Consent, then count what the Recorder and the analytics service collected. The ads
 * answer and the usage answer are given separately: the first releases the waiting set-up, the
 * second releases the events.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdEventServices.h"
#include "ads/AdsManager.h"
#include "ads/google/GoogleAdsManager.h"
#include "ads/google/GoogleControllers.h"
#include "ads/ironsource/IronSourceManager.h"
#include "ads/unity/UnityAdsManager.h"
#include "engine/resources/Resources.h"
#include "engine/platform/Recorder.h"
#include "sdk/ads/DemoAdService.h"
#include "sdk/firebase/Analytics.h"
#include "services/events/EventName.h"
#include "services/json/FileUtils.h"
#include "support/EngineFixture.h"

namespace {
using namespace Sloshkit;

// The ads manager over the three networks of the packaged set-up, for a player who has not
// answered the consent questions yet.
class ConsentAdsTest : public EngineFixture {
protected:
    // The constructor runs before SetUp, so the flag is already false when EngineFixture::SetUp is
    // entered.
    ConsentAdsTest() { AnswersConsent = false; }
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::GameObject* root = Engine::GameObject::Create("AdsManager");
        Manager = root->AddComponent<AdsManager>();
        Manager->googleAds = Google = Engine::GameObject::Create("Google", root)->AddComponent<GoogleAdsManager>();
        Manager->ironSource = Engine::GameObject::Create("IronSource", root)->AddComponent<IronSourceManager>();
        Manager->unityAdsManager = Engine::GameObject::Create("Unity", root)->AddComponent<UnityAdsManager>();
        Frames(1);
    }
    void ApplyPackaged() { Manager->ProgressAdsConfig(FileUtils::LoadZipJsonData<AdsConfigData>(Engine::Resources::LoadText("AdsConfig"))); }
    // Counts the requests that carried one consent value; when this equals the total of
    // "ad-request", none went out under another value.
    static size_t Requests(const std::string& consent) { return Engine::Recorder::Count("ad-request-consent", consent); }

    AdsManager* Manager = nullptr;
    GoogleAdsManager* Google = nullptr;
};

TEST_F(ConsentAdsTest, NoAdLoadsBeforeTheAdsAnswerAndEveryRequestCarriesTheAnswerGivenLast) {
    ApplyPackaged();
    ApplyPackaged(); // a second fetch while the question waits
    Seconds(1);
    EXPECT_EQ(Engine::Recorder::Count("ad-init"), 0u);
    EXPECT_EQ(Engine::Recorder::Count("ad-request"), 0u);
    EXPECT_FALSE(Manager->ShowReward(EventName::RwAdsUndo, nullptr));
    EXPECT_FALSE(Manager->IsInited);

    Consent::AnswerAds(false); // limited: the waiting set-up applies now
    EXPECT_TRUE(Manager->IsInited);
    Seconds(1);
    const size_t requests = Engine::Recorder::Count("ad-request");
    // Without this guard the next comparison could pass as 0 == 0.
    ASSERT_GT(requests, 0u);
    EXPECT_EQ(Requests("limited"), requests) << "every network's every request";
    EXPECT_EQ(Requests("personalised"), 0u);
    EXPECT_EQ(Engine::Recorder::Count("ironsource-consent", "false"), 1u) << "told before its first request, once";
    auto& undo = *static_cast<GoogleRewardController*>(Google->GetAdsItem(EventName::RwAdsUndo, AdsFormat::RewardVideo));
    EXPECT_TRUE(undo.AdObjectForTests()->LastRequest().NonPersonalizedAds());

    Consent::AnswerAds(true); // changed in the settings
    EXPECT_EQ(Engine::Recorder::Count("ironsource-consent", "true"), 1u);
    // Showing uses up the video loaded under the limited answer, so the load that follows its
    // close is the first request to carry the new answer. The limited count must stay at the
    // number taken earlier.
    ASSERT_TRUE(Manager->ShowReward(EventName::RwAdsUndo, nullptr));
    Frames(1);
    ASSERT_TRUE(DemoAds::Service::CompleteShown());
    Seconds(1); // the next video of the network that showed it is requested
    EXPECT_GT(Requests("personalised"), 0u);
    EXPECT_EQ(Requests("limited"), requests);
}

TEST_F(ConsentAdsTest, AdEventsLeaveTheDeviceOnlyOnceThePlayerSharesUsageData) {
    Consent::AnswerAds(true);
    ApplyPackaged();
    Seconds(1);
    EXPECT_TRUE(Firebase::Analytics::Events().empty()) << "unanswered: nothing leaves";
    Consent::AnswerUsage(false);
    Manager->ShowBanner();
    EXPECT_TRUE(Firebase::Analytics::Events().empty());
    Consent::AnswerUsage(true);
    // Exactly one event is expected afterwards, which also shows that events from the unanswered
    // and the refused phase are not sent late.
    AdEventServices::Log("banner_show", "google", "Banner");
    EXPECT_EQ(Firebase::Analytics::Events().size(), 1u);
}

} // namespace
