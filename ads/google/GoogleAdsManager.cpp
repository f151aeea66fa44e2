#include "ads/google/GoogleAdsManager.h"

#include "ads/google/GoogleControllers.h"
#include "sdk/google/MobileAds.h"

namespace Sloshkit {

void GoogleAdsManager::SetAdsConfig(std::shared_ptr<AdsNetworkConfig> item) {
    bool changedApp = !adsConfig || !item || adsConfig->appId != item->appId;
    BaseNetworkAdsManager::SetAdsConfig(item);
    if (!adsConfig) return;
    if (changedApp) InitAds();
    GetListInterstitialAds<GoogleInterstitialController>();
    GetListBannerAds<GoogleBannerController>();
    GetListRewardAds<GoogleRewardController>();
}

void GoogleAdsManager::InitAds() {
    if (adsConfig) GoogleMobileAds::MobileAds::Initialize(adsConfig->appId.value_or(""));
}

} // namespace Sloshkit
