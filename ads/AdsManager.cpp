/*
 * Offers a placement to the ad networks in list order and stops at the first that shows it. The
 * tracking manager gets the placement and the reward action first, so both are in place if an ad
 * starts during the call.
 */
#include "ads/AdsManager.h"

#include "ads/AdsTrackingManager.h"
#include "services/EventName.h"

namespace Sloshkit {

void AdsManager::Start() {
    CountRewardVideoVaild = 0;
    _totalCountShowFullAds = 0;
}

void AdsManager::ShowBanner() {
    if (!IsInited) return;
    isShowBanner = true;
    if (auto* tracking = AdsTrackingManager::Instance()) tracking->SetPointShow(EventName::banner, AdsFormat::Banner, nullptr);
    for (auto& network : networkAdsManagers)
        if (network && network->ShowAds(EventName::banner, AdsFormat::Banner)) return;
}

void AdsManager::HideBanner() {
    isShowBanner = false;
    // Which network showed the banner is not recorded, so all are told to hide it.
    for (auto& network : networkAdsManagers)
        if (network) network->HideAds(EventName::banner, AdsFormat::Banner);
}

bool AdsManager::ShowInterstitial(const std::string& pointShow, float) {
    if (!IsInited) return false;
    ++_totalCountShowFullAds;
    // With a step of 3, requests 1 and 2 end here and request 3 goes on. The count rises even when
    // no network then has an ad. The step must not be zero.
    if (_totalCountShowFullAds % stepShowFullAds != 0) return false;
    if (auto* tracking = AdsTrackingManager::Instance()) tracking->SetPointShow(pointShow, AdsFormat::Interstitial, nullptr);
    for (auto& network : networkAdsManagers)
        if (network && network->ShowAds(pointShow, AdsFormat::Interstitial)) return true;
    return false;
}

bool AdsManager::ShowReward(const std::string& pointShow, std::function<void()> action) {
    if (!IsInited) return false;
    if (auto* tracking = AdsTrackingManager::Instance()) tracking->SetPointShow(pointShow, AdsFormat::RewardVideo, action);
    for (auto& network : networkAdsManagers) {
        if (network && network->ShowAds(pointShow, AdsFormat::RewardVideo)) {
            network->CountRewaredVideo -= 1;
            return true;
        }
    }
    return false;
}

} // namespace Sloshkit
