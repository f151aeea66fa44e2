#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsConfigData.h"

namespace Sloshkit {

// One full-screen show of a unit, from its start until its reward is settled.
struct UnitShow {
    bool Up = true;
    bool Settled = false; // paid, or too late to be
    double EndedAt = 0;   // real time
    std::function<void()> Reward;
};

// One ad unit of a network. The record is shared with the network's entry of the ads set-up
// document and changed in place. The base loads nothing and never shows; each event operation
// logs the unit's tracking event of that kind to both event services.
//
// The base is the one place that pays a reward. A full-screen show begins when the show test
// finds it on screen (BeginShow) and ends when the network says so (EndShow); the network tells
// an earned reward through OnRewarded, in either order with the end: it pays the request that
// asked for this show, once, up to REWARD_AFTER_CLOSE_SECONDS after the end, and never later.
class BaseAdsController {
public:
    static constexpr double REWARD_AFTER_CLOSE_SECONDS = 2; // real time

    virtual ~BaseAdsController() = default;

    // Takes the record and gives it the tracking document's record of the same name (or none).
    virtual void SetAdsConfig(std::shared_ptr<AdsConfigItem> record);
    virtual void Load() {}
    virtual bool Show() { return false; }
    virtual void ReSet() { isLoaded = false; }
    virtual void Hide() {}
    virtual void Destroy() {}
    virtual void OnLoad() { TrackingLoad(); }
    virtual void OnLoaded() { TrackingLoaded(); }
    virtual void OnloadFail() { TrackingLoadFail(); }
    virtual void OnClick() { TrackingClick(); }
    virtual void OnImpression() { TrackingImpression(); }
    // Not virtual: no network can forget to pay, nor pay twice.
    void OnRewarded();

    // Called by the show test when this unit's full-screen ad went on screen; a rewarded one takes
    // the pending reward action of its request.
    void BeginShow(AdsFormat format);
    // This unit's show is over, however it ended; a second call for the same show does nothing.
    void EndShow();
    bool IsShowing() const { return _show && _show->Up; }

    const std::shared_ptr<AdsConfigItem>& GetAdsConfig() const { return adsConfig; }
    bool IsLoaded() const { return isLoaded; }

    void TrackingLoad();
    void TrackingLoaded();
    void TrackingLoadFail();
    void TrackingClick();
    void TrackingImpression();
    void TrackingRewarded();

protected:
    BaseAdsController() = default;
    // The base set-up, then the record is made this network's unit of this format, whatever the
    // document said, and judged anew.
    void SetAdsConfigAs(std::shared_ptr<AdsConfigItem> record, const std::string& network, AdsFormat format);
    // False for a unit that cannot be requested, so it is neither loaded nor shown; said in one
    // line. With `needsId`, a valid unit without an id cannot be requested either.
    bool CheckValid(const char* what, bool needsId = false) const;
    std::shared_ptr<AdsConfigItem> adsConfig;
    bool isLoaded = false;
    bool isInitData = false;
    mutable bool _invalidReported = false;

private:
    void Tracking(const std::optional<std::string> Sloshkit::Tracking::*eventName);
    std::optional<UnitShow> _show; // the latest show of this unit
};

} // namespace Sloshkit
