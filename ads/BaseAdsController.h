#pragma once
#include <memory>
#include <string>

#include "ads/AdsConfigData.h"

namespace Sloshkit {

// One ad unit of a network. The record is shared with the network's entry of the ads set-up
// document and changed in place. The base loads nothing and never shows; each event operation
// logs the unit's tracking event of that kind to both event services.
class BaseAdsController {
public:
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
    virtual void OnRewarded() { TrackingRewarded(); }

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
    // False for a unit that cannot be requested, so it is neither loaded nor shown; said in one line.
    bool CheckValid(const char* what) const;
    std::shared_ptr<AdsConfigItem> adsConfig;
    bool isLoaded = false;
    bool isInitData = false;
    mutable bool _invalidReported = false;

private:
    void Tracking(const std::optional<std::string> Sloshkit::Tracking::*eventName);
};

} // namespace Sloshkit
