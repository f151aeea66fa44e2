#include "ads/BaseAdsController.h"

#include <utility>

#include "ads/AdEventServices.h"
#include "ads/AdsManager.h"
#include "engine/core/Log.h"

namespace Sloshkit {

void BaseAdsController::SetAdsConfig(std::shared_ptr<AdsConfigItem> record) {
    adsConfig = std::move(record);
    if (!adsConfig) return;
    AdsManager* manager = AdsManager::Instance();
    adsConfig->tracking = manager && manager->trackingNameData ? manager->trackingNameData->Find(adsConfig->name) : nullptr;
}

void BaseAdsController::SetAdsConfigAs(std::shared_ptr<AdsConfigItem> record, const std::string& network, AdsFormat format) {
    BaseAdsController::SetAdsConfig(std::move(record));
    if (adsConfig) {
        adsConfig->network = network;
        adsConfig->adsFormat = format;
    }
    isInitData = adsConfig && adsConfig->IsValid();
    _invalidReported = false;
}

bool BaseAdsController::CheckValid(const char* what) const {
    if (isInitData) return true;
    if (std::exchange(_invalidReported, true)) return false;
    Engine::Debug::LogWarning(std::string("[Ads] unit \"") + (adsConfig && adsConfig->name ? *adsConfig->name : "") + "\" of \"" +
                              (adsConfig && adsConfig->network ? *adsConfig->network : "") + "\" is not valid (no id?); it is not " + what + " (said once)");
    return false;
}

void BaseAdsController::Tracking(const std::optional<std::string> Sloshkit::Tracking::*eventName) {
    if (!adsConfig || !adsConfig->tracking) return;
    const std::optional<std::string>& name = (*adsConfig->tracking).*eventName;
    if (!name) return;
    AdEventServices::Log(*name, adsConfig->network.value_or(""), FormatName(adsConfig->adsFormat));
}

void BaseAdsController::TrackingLoad() { Tracking(&Tracking::load); }
void BaseAdsController::TrackingLoaded() { Tracking(&Tracking::loaded); }
void BaseAdsController::TrackingLoadFail() { Tracking(&Tracking::fail); }
void BaseAdsController::TrackingClick() { Tracking(&Tracking::click); }
void BaseAdsController::TrackingImpression() { Tracking(&Tracking::impression); }
void BaseAdsController::TrackingRewarded() { Tracking(&Tracking::rewarded); }

} // namespace Sloshkit
