/*
 * Drives one Unity Ads placement per unit: Load registers the unit as a listener and asks for the
 * ad, and the SDK's callbacks then mark it loaded, log its show and end it. _shownPlacement ties a
 * show to the unit that asked for it, from Show to ShowFinished.
 */
#include "ads/unity/UnityControllers.h"

#include "ads/AdsManager.h"

namespace Sloshkit {

void UnityController::SetAdsConfig(std::shared_ptr<AdsConfigItem> record) { SetAdsConfigAs(std::move(record), AdsManager::ADS_UNITY, Format()); }

// A unit without a placement id would only fail, and fail every unit with it: it is not loaded.
void UnityController::Load() {
    if (!CheckValid("loaded", true)) return;
    // Registered before the request, so a ready callback during Load is heard.
    UnityAds::Advertisement::AddListener(weak_from_this());
    UnityAds::Advertisement::Load(adsConfig->id.value_or(""));
    OnLoad();
}

void UnityController::ReSet() {
    isLoaded = false;
    Load();
}

bool UnityController::Show() {
    if (!CheckValid("shown", true) || !UnityAds::Advertisement::IsReady(adsConfig->id.value_or(""))) return false;
    // Copied before the call, so a callback during Show already matches and a new entry set
    // meanwhile does not change it.
    _shownPlacement = adsConfig->id;
    UnityAds::Advertisement::Show(*adsConfig->id);
    return true;
}

void UnityController::PlacementReady(const std::string& placementId) {
    if (!IsPlacement(placementId)) return;
    isLoaded = true;
    OnLoaded();
}

// An error names no placement, so each listening unit logs it.
void UnityController::AdsError(const std::string&) { OnloadFail(); }

void UnityController::ShowStarted(const std::string& placementId) {
    if (IsPlacement(placementId)) isLoaded = false; // the placement's ad is spent
    if (_shownPlacement == placementId) OnImpression();
}

void UnityController::ShowFinished(const std::string& placementId, UnityAds::ShowResult result) {
    if (_shownPlacement != placementId) return;
    // Cleared first, so a second finish for the same show is ignored.
    _shownPlacement.reset();
    Finished(result);
    EndShow();
}

void UnityInterstitialController::OnLoaded() {
    TrackingLoaded();
    if (AdsManager* manager = AdsManager::Instance(); manager && manager->FirstInterstitialAds.expired())
        manager->FirstInterstitialAds = shared_from_this();
}

void UnityAdsRewardController::Finished(UnityAds::ShowResult result) {
    if (result == UnityAds::ShowResult::Failed) {
        OnloadFail();
    } else if (result == UnityAds::ShowResult::Finished) {
        OnRewarded();
    }
}

} // namespace Sloshkit
