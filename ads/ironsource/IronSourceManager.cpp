/*
 * Feeds a network entry to the IronSource agent and has the base build the units: the agent is
 * started first, then the lists are filled. Pause and consent are passed straight to the agent.
 */
#include "ads/ironsource/IronSourceManager.h"

#include "ads/ironsource/IronSourceControllers.h"
#include "sdk/ironsource/Agent.h"

namespace Sloshkit {

void IronSourceManager::SetAdsConfig(std::shared_ptr<AdsNetworkConfig> item) {
    // Compared before the base call, after which adsConfig may already be the new entry and the
    // change could not be seen.
    bool changedKey = !adsConfig || !item || adsConfig->appId != item->appId;
    BaseNetworkAdsManager::SetAdsConfig(item);
    if (!adsConfig) return;
    if (changedKey) InitAds();
    GetListInterstitialAds<IronSourceInterstitialController>();
    GetListBannerAds<IronSourceBannerController>();
    GetListRewardAds<IronSourceREwardController>();
}

void IronSourceManager::InitAds() {
    if (!adsConfig) return;
    IronSource::Agent& agent = IronSource::Agent::Get();
    const std::string key = adsConfig->appId.value_or("");
    agent.SetAdaptersDebug(true);
    agent.Init(key, {IronSource::AdUnit::RewardedVideo});
    agent.Init(key, {IronSource::AdUnit::Interstitial});
    agent.Init(key, {IronSource::AdUnit::Banner});
    agent.ValidateIntegration();
    agent.LoadInterstitial();
}

void IronSourceManager::OnApplicationPause(bool paused) { IronSource::Agent::Get().SetPaused(paused); }

void IronSourceManager::TellConsent(bool personalised) { IronSource::Agent::Get().SetConsent(personalised); }

} // namespace Sloshkit
