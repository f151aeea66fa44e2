/*
 * Keeps what every ad unit shares: its set-up record, the state of its current full-screen show,
 * and the logging of its events. BeginShow opens a show and takes the pending reward action,
 * EndShow closes it, and OnRewarded pays at most once, before the close or shortly after it. The
 * ads manager is told of each begin and end, which is how it knows that an ad covers the screen.
 */
#include "ads/BaseAdsController.h"

#include <utility>

#include "ads/AdEventServices.h"
#include "ads/AdsManager.h"
#include "ads/AdsTrackingManager.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace Sloshkit {

void BaseAdsController::SetAdsConfig(std::shared_ptr<AdsConfigItem> record) {
    adsConfig = std::move(record);
    if (!adsConfig) return;
    AdsManager* manager = AdsManager::Instance();
    // Left null without a manager, tracking data or a matching name; the unit then logs no events.
    adsConfig->tracking = manager && manager->trackingNameData ? manager->trackingNameData->Find(adsConfig->name) : nullptr;
}

void BaseAdsController::SetAdsConfigAs(std::shared_ptr<AdsConfigItem> record, const std::string& network, AdsFormat format) {
    BaseAdsController::SetAdsConfig(std::move(record));
    // Network and format are overwritten before IsValid runs, because the network decides whether
    // an id is required.
    if (adsConfig) {
        adsConfig->network = network;
        adsConfig->adsFormat = format;
    }
    isInitData = adsConfig && adsConfig->IsValid();
    // A new record may be reported once again.
    _invalidReported = false;
}

// One flag serves every caller, so a unit is reported once per record whatever was being
// attempted. A unit may pass without an id when the caller does not need one.
bool BaseAdsController::CheckValid(const char* what, bool needsId) const {
    const bool hasId = adsConfig && adsConfig->id && !adsConfig->id->empty();
    if (isInitData && (hasId || !needsId)) return true;
    if (std::exchange(_invalidReported, true)) return false;
    Engine::Debug::LogWarning(std::string("[Ads] unit \"") + (adsConfig && adsConfig->name ? *adsConfig->name : "") + "\" of \"" +
                              (adsConfig && adsConfig->network ? *adsConfig->network : "") + "\" " +
                              (isInitData ? "has no id" : "is not valid (no id?)") + "; it is not " + what + " (said once)");
    return false;
}

void BaseAdsController::BeginShow(AdsFormat format) {
    EndShow(); // a show that never told its end is over once another begins
    // A fresh record replaces the earlier show's, together with any reward that one had not paid.
    _show.emplace();
    AdsTrackingManager* tracking = AdsTrackingManager::Instance();
    if (format == AdsFormat::RewardVideo && tracking) _show->Reward = tracking->TakeRewardAction();
    if (AdsManager* manager = AdsManager::Instance()) manager->FullScreenBegan();
}

void BaseAdsController::EndShow() {
    // A second close changes nothing: the manager's count drops once per show and EndedAt keeps
    // the first close.
    if (!IsShowing()) return;
    _show->Up = false;
    _show->EndedAt = Engine::Time::UnscaledTimeSinceStart();
    if (AdsManager* manager = AdsManager::Instance()) manager->FullScreenEnded();
}

void BaseAdsController::OnRewarded() {
    // Marked settled before anything else, so a repeated callback pays nothing, even after a
    // reward refused for being late.
    if (!_show || std::exchange(_show->Settled, true)) return; // not this unit's show, or settled
    // Moved to a local because the action may begin another show, which would replace _show while
    // it runs.
    std::function<void()> reward = std::move(_show->Reward);
    const double late = _show->Up ? 0 : Engine::Time::UnscaledTimeSinceStart() - _show->EndedAt;
    if (late > REWARD_AFTER_CLOSE_SECONDS) {
        Engine::Debug::LogWarning("[Ads] a reward of \"" + (adsConfig && adsConfig->name ? *adsConfig->name : "") + "\" came " +
                                  std::to_string(late) + " s after its video closed; it is not paid");
        return;
    }
    // Logged even when no action is attached, since the reward was still earned.
    TrackingRewarded();
    if (reward) reward();
}

// The member pointer selects which event name to read. Without a record, tracking entry or name,
// nothing is logged.
void BaseAdsController::Tracking(const std::optional<std::string> Sloshkit::Tracking::*eventName) {
    if (!adsConfig || !adsConfig->tracking) return;
    const std::optional<std::string>& name = (*adsConfig->tracking).*eventName;
    if (!name) return;
    // A format of 1 is sent as "Banner"; one without a name, such as 0, is sent as "0".
    AdEventServices::Log(*name, adsConfig->network.value_or(""), FormatName(adsConfig->adsFormat));
}

void BaseAdsController::TrackingLoad() { Tracking(&Tracking::load); }
void BaseAdsController::TrackingLoaded() { Tracking(&Tracking::loaded); }
void BaseAdsController::TrackingLoadFail() { Tracking(&Tracking::fail); }
void BaseAdsController::TrackingClick() { Tracking(&Tracking::click); }
void BaseAdsController::TrackingImpression() { Tracking(&Tracking::impression); }
void BaseAdsController::TrackingRewarded() { Tracking(&Tracking::rewarded); }

} // namespace Sloshkit
