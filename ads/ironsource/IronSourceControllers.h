#pragma once
#include <memory>

#include "ads/BaseAdsController.h"
#include "sdk/ironsource/Agent.h"

namespace Sloshkit {

// What the three IronSource units share. The agent's events name no unit, so every unit hears
// every event of its kind, whoever asked for the ad: a load result is the network's and every unit
// takes it, but the outcome of a show (opened, clicked, failed, closed) is taken only by the unit
// that is showing, and a reward pays only the unit whose show it ends (the base sees to it), so
// one reward pays once and a show of the direct module pays nothing here. A unit subscribes once,
// when it is made, and stays subscribed.
class IronSourceController : public BaseAdsController, public std::enable_shared_from_this<IronSourceController> {
public:
    void SetAdsConfig(std::shared_ptr<AdsConfigItem> record) override;

protected:
    virtual AdsFormat Format() const = 0;
    // True once, at the end of this unit's own show.
    bool EndsOwnShow() {
        if (!IsShowing()) return false;
        EndShow();
        return true;
    }
    static IronSource::Agent& Agent() { return IronSource::Agent::Get(); }

    IronSource::Subscriptions _subscriptions;
};

class IronSourceBannerController : public IronSourceController {
public:
    IronSourceBannerController();
    void Load() override;
    // Once loaded, shows the banner at every request.
    bool Show() override;
    void Hide() override;
    void ReSet() override;

protected:
    AdsFormat Format() const override { return AdsFormat::Banner; }
};

class IronSourceInterstitialController : public IronSourceController {
public:
    IronSourceInterstitialController();
    void Load() override;
    bool Show() override;
    void ReSet() override;
    void OnLoaded() override;

protected:
    AdsFormat Format() const override { return AdsFormat::Interstitial; }
};

// Ready exactly while the agent has a video available: the network's one video, not a count that
// every unit and every repeated announcement would add to.
class IronSourceREwardController : public IronSourceController {
public:
    IronSourceREwardController();
    // The agent loads videos by itself: a unit only takes the availability it has now.
    void Load() override;
    bool Show() override;
    void ReSet() override { Load(); } // the unit id is not used, so a new one changes nothing
    void Destroy() override { _subscriptions.Clear(); }

protected:
    AdsFormat Format() const override { return AdsFormat::RewardVideo; }

private:
    void Availability(bool available);
};

} // namespace Sloshkit
