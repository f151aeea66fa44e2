/*
 * Turns the global IronSource agent's callbacks into the loaded, showing and paid state of banner,
 * interstitial and rewarded units. Each constructor subscribes its unit to the events of its kind;
 * Load and Show talk to the agent, and the answers come back through those handlers. isLoaded
 * links the two sides: handlers set it, and Show reads or clears it. The first interstitial to
 * load also registers itself with AdsManager.
 */
#include "ads/ironsource/IronSourceControllers.h"

#include "ads/AdsManager.h"

namespace Sloshkit {

using IronSource::Error;
using IronSource::Placement;

void IronSourceController::SetAdsConfig(std::shared_ptr<AdsConfigItem> record) {
    BaseAdsController::SetAdsConfig(record);
    if (adsConfig) {
        adsConfig->network = AdsManager::ADS_IRONSOURCE;
        adsConfig->adsFormat = Format();
    }
    // The short circuit makes a missing entry count as not initialised, without asking IsValid of
    // a null.
    isInitData = adsConfig && adsConfig->IsValid();
}

IronSourceBannerController::IronSourceBannerController() {
    IronSource::AgentEvents& events = Agent().Events;
    // The handlers capture a bare this, so they must not outlive the unit; they are held in its
    // own member.
    _subscriptions.Add(events.BannerAdLoaded, [this] {
        isLoaded = true;
        OnLoaded();
        if (AdsManager* manager = AdsManager::Instance()) manager->BannerLoaded(*this);
    });
    _subscriptions.Add(events.BannerAdLoadFailed, [this](const Error&) { OnloadFail(); });
    _subscriptions.Add(events.BannerAdClicked, [this] { OnClick(); });
}

void IronSourceBannerController::Load() { Agent().LoadBanner(IronSource::BannerSize::Smart, IronSource::BannerPosition::Bottom); }

// On false a load is under way, and the manager hears of its success through BannerLoaded.
bool IronSourceBannerController::Show() {
    if (isLoaded) {
        Agent().DisplayBanner();
        return true;
    }
    Load();
    return false;
}

void IronSourceBannerController::Hide() { Agent().HideBanner(); }

void IronSourceBannerController::ReSet() {
    isLoaded = false;
    Load();
}

IronSourceInterstitialController::IronSourceInterstitialController() {
    IronSource::AgentEvents& events = Agent().Events;
    _subscriptions.Add(events.InterstitialAdReady, [this] {
        OnLoaded();
        isLoaded = true;
    });
    _subscriptions.Add(events.InterstitialAdLoadFailed, [this](const Error&) { OnloadFail(); });
    _subscriptions.Add(events.InterstitialAdShowFailed, [this](const Error&) {
        if (EndsOwnShow()) OnloadFail();
    });
    _subscriptions.Add(events.InterstitialAdClicked, [this] {
        if (IsShowing()) OnClick();
    });
    _subscriptions.Add(events.InterstitialAdOpened, [this] {
        if (IsShowing()) OnImpression();
    });
    // A new one is asked of the agent directly: a reload after a close logs no load event.
    _subscriptions.Add(events.InterstitialAdClosed, [this] {
        if (EndsOwnShow()) Agent().LoadInterstitial();
    });
}

void IronSourceInterstitialController::Load() {
    Agent().LoadInterstitial();
    OnLoad();
}

// Takes the slot while it is empty or its unit is gone, so later units leave a living first one in
// place. shared_from_this needs a unit that a shared_ptr already holds.
void IronSourceInterstitialController::OnLoaded() {
    TrackingLoaded();
    if (AdsManager* manager = AdsManager::Instance(); manager && manager->FirstInterstitialAds.expired())
        manager->FirstInterstitialAds = shared_from_this();
}

bool IronSourceInterstitialController::Show() {
    // The flag alone may be stale: another unit may have shown the agent's interstitial since,
    // which clears that unit's flag and not this one's.
    if (isLoaded && Agent().IsInterstitialReady()) {
        Agent().ShowInterstitial();
        isLoaded = false;
        return true;
    }
    isLoaded = false;
    Load();
    return false;
}

void IronSourceInterstitialController::ReSet() {
    isLoaded = false;
    Load();
}

IronSourceREwardController::IronSourceREwardController() {
    IronSource::AgentEvents& events = Agent().Events;
    _subscriptions.Add(events.RewardedVideoAdOpened, [this] {
        if (IsShowing()) OnImpression();
    });
    _subscriptions.Add(events.RewardedVideoAdClosed, [this] { EndShow(); });
    _subscriptions.Add(events.RewardedVideoAvailabilityChanged, [this](bool available) { Availability(available); });
    // Before or after the close: the base pays the unit whose show it was, once.
    _subscriptions.Add(events.RewardedVideoAdRewarded, [this](const Placement&) { OnRewarded(); });
    _subscriptions.Add(events.RewardedVideoAdShowFailed, [this](const Error&) {
        if (EndsOwnShow()) OnloadFail();
    });
    _subscriptions.Add(events.RewardedVideoAdClicked, [this](const Placement&) {
        if (IsShowing()) OnClick();
    });
}

void IronSourceREwardController::Load() { isLoaded = Agent().IsRewardedVideoAvailable(); }

void IronSourceREwardController::Availability(bool available) {
    // A load is logged on the change from false to true: the announcements true, true, false, true
    // give two.
    bool was = std::exchange(isLoaded, available);
    if (available && !was) OnLoaded();
}

bool IronSourceREwardController::Show() {
    if (!Agent().IsRewardedVideoAvailable()) return false;
    Agent().ShowRewardedVideo();
    // With the flag down, the next announcement of a video counts as a new load.
    isLoaded = false;
    return true;
}

} // namespace Sloshkit
