/*
 * Starts the Unity Ads SDK with the entry's id, then has the base build the interstitial and
 * rewarded units.
 */
#include "ads/unity/UnityAdsManager.h"

#include "ads/unity/UnityControllers.h"
#include "sdk/unity/UnityAds.h"

namespace Sloshkit {

void UnityAdsManager::SetAdsConfig(std::shared_ptr<AdsNetworkConfig> item) {
    // A false here ends the call before the unit lists are touched.
    if (!SetAdsConfigAndInit(std::move(item))) return;
    GetListInterstitialAds<UnityInterstitialController>();
    GetListRewardAds<UnityAdsRewardController>();
}

void UnityAdsManager::InitAds() {
    if (adsConfig) UnityAds::Advertisement::Initialize(adsConfig->appId.value_or(""), false);
}

void UnityAdsManager::TellConsent(bool personalised) { UnityAds::Advertisement::SetConsent(personalised); }

} // namespace Sloshkit
