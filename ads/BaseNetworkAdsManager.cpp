/*
 * Applies a network's entry of the set-up document and answers show requests for its placements. A
 * show passes the connection and budget gate, then finds its unit by placement name in the list of
 * its format, and for a full-screen format is recorded on that unit once it is up. Derived classes
 * fill the lists when an entry is applied, so until then lookups give null and shows give false.
 */
#include "ads/BaseNetworkAdsManager.h"

#include "shell/base/MPHelper.h"

namespace Sloshkit {

// The lists are made with the manager and kept: controllers made before start stay subscribed,
// so dropping them would leave ghosts that still count and reward.
void BaseNetworkAdsManager::Awake() { SetType(); }

void BaseNetworkAdsManager::SetAdsConfig(std::shared_ptr<AdsNetworkConfig> item) {
    adsConfig = std::move(item);
    // The budget is read only while it is below -99, so a later entry does not refill a partly
    // spent one: with maxReward 5, -100 becomes 5, two successes leave 3, and the next entry keeps
    // 3.
    if (adsConfig && CountRewaredVideo < -99) CountRewaredVideo = adsConfig->maxReward;
}

bool BaseNetworkAdsManager::SetAdsConfigAndInit(std::shared_ptr<AdsNetworkConfig> item) {
    // Compared before the base call replaces adsConfig, after which the old application id is
    // gone.
    bool newApp = !adsConfig || !item || adsConfig->appId != item->appId;
    BaseNetworkAdsManager::SetAdsConfig(std::move(item));
    if (!adsConfig) return false;
    if (newApp) InitAds();
    return true;
}

void BaseNetworkAdsManager::SetConsent(bool personalised) {
    // Empty until the first call, so the first answer is told even when it is false.
    if (_toldConsent == personalised) return;
    _toldConsent = personalised;
    TellConsent(personalised);
}

bool BaseNetworkAdsManager::CanShow(AdsFormat adsFormat) const {
    const bool budgeted = budgetFormats == RewardBudgetFormats::All || adsFormat == AdsFormat::RewardVideo;
    // A count of exactly -100 passes as no limit; otherwise 1 still passes and 0 stops.
    return MPHelper::checkInternetAvail() && (!budgeted || CountRewaredVideo == -100 || CountRewaredVideo > 0);
}

bool BaseNetworkAdsManager::ShowAds(const std::string& name, AdsFormat adsFormat) {
    if (!CanShow(adsFormat)) return false;
    BaseAdsController* controller = GetAdsItem(name, adsFormat);
    if (!controller || !controller->Show()) return false;
    // Begun only after Show succeeded, so a refused show does not take the pending reward action.
    if (adsFormat != AdsFormat::Banner) controller->BeginShow(adsFormat);
    return true;
}

bool BaseNetworkAdsManager::BannerReady(const std::string& name) const {
    BaseAdsController* controller = GetAdsItem(name, AdsFormat::Banner);
    return controller && controller->IsLoaded() && CanShow(AdsFormat::Banner);
}

void BaseNetworkAdsManager::HideAds(const std::string& name, AdsFormat adsFormat) {
    if (BaseAdsController* controller = GetAdsItem(name, adsFormat)) controller->Hide();
}

BaseAdsController* BaseNetworkAdsManager::GetAdsItem(const std::string& name, AdsFormat adsFormat) const {
    const Controllers* controllers = adsFormat == AdsFormat::Banner         ? &bannerAdsControllers
                                     : adsFormat == AdsFormat::Interstitial ? &interstitialAdsControllers
                                     : adsFormat == AdsFormat::RewardVideo  ? &rewardAdsControllers
                                                                            : nullptr;
    if (!controllers) return nullptr;
    for (const auto& controller : *controllers)
        if (controller && controller->GetAdsConfig() && controller->GetAdsConfig()->name == name) return controller.get();
    return nullptr;
}

std::shared_ptr<BaseAdsController> BaseNetworkAdsManager::Find(const Controllers& controllers, const std::optional<std::string>& name) {
    // Both sides are optional here, so a record without a name matches a unit without one;
    // GetAdsItem compares with a plain string and never matches such a unit.
    for (const auto& controller : controllers)
        if (controller && controller->GetAdsConfig() && controller->GetAdsConfig()->name == name) return controller;
    return nullptr;
}

} // namespace Sloshkit
