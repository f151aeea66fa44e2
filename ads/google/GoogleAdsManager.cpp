/*
 * Applies the AdMob entry, starting the SDK before the units are made because a new unit loads at
 * once.
 */
#include "ads/google/GoogleAdsManager.h"

#include "ads/google/GoogleControllers.h"
#include "sdk/google/MobileAds.h"

namespace Sloshkit {

void GoogleAdsManager::SetAdsConfig(std::shared_ptr<AdsNetworkConfig> item) {
    // Without an entry the units made earlier stay as they are.
    if (!SetAdsConfigAndInit(std::move(item))) return;
    GetListInterstitialAds<GoogleInterstitialController>();
    GetListBannerAds<GoogleBannerController>();
    GetListRewardAds<GoogleRewardController>();
}

void GoogleAdsManager::InitAds() {
    if (adsConfig) GoogleMobileAds::MobileAds::Initialize(adsConfig->appId.value_or(""));
}

} // namespace Sloshkit
