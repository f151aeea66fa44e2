/*
 * Runs the load, show and reload cycle of the AdMob units. Load makes a new ad object under a new
 * generation number and hands it the events built by Subscribe; each event is posted to the main
 * thread, where it is dropped if it belongs to a replaced load, except for closes and rewards,
 * which need only a living controller. A close loads the next ad, and a failed rewarded load is
 * retried by timer. Controllers have to be owned by a shared_ptr, because the handlers hold weak
 * pointers to them.
 */
#include "ads/google/GoogleControllers.h"

#include "ads/AdsManager.h"
#include "puzzle/progress/Consent.h"
#include "engine/runtime/MainThread.h"
#include "engine/time/Timers.h"

namespace Sloshkit {
namespace {
// Fits a handler without arguments to the SDK's error events; the error text is dropped.
std::function<void(const std::string&)> WithError(std::function<void()> handler) {
    return [handler](const std::string&) { handler(); };
}

} // namespace

GoogleMobileAds::AdRequest TestDeviceRequest() {
    GoogleMobileAds::AdRequest request;
    request.AddTestDevice(TINTROVE_ADMOB_TEST_DEVICE_1).AddTestDevice(TINTROVE_ADMOB_TEST_DEVICE_2);
    return request;
}

template <typename AdObject> void GoogleController<AdObject>::SetAdsConfig(std::shared_ptr<AdsConfigItem> record) {
    SetAdsConfigAs(std::move(record), AdsManager::ADS_GOOGLE, Format());
}

template <typename AdObject> void GoogleController<AdObject>::Load() {
    if (!CheckValid("loaded")) return;
    // A load in flight, or one whose loaded event is still on its way to the main thread, is kept.
    if (_ad && (_ad->IsLoading() || _ad->IsLoaded())) return;
    _ad.reset();
    // Has to come before Subscribe, whose handlers copy the number: going from 4 to 5, the new
    // handlers carry 5 and a late event of load 4 no longer matches.
    ++_generation;
    _ad = std::make_unique<AdObject>(*adsConfig->id, adsConfig->name.value_or(""), Subscribe());
    GoogleMobileAds::AdRequest request = TestDeviceRequest();
    request.SetNonPersonalizedAds(!Consent::AdsPersonalised().value_or(false)); // the player's answer, with every request
    _ad->LoadAd(request);
    OnLoad();
}

template <typename AdObject> void GoogleController<AdObject>::ReSet() {
    isLoaded = false;
    _ad.reset(); // a request for the old unit id must not hold the new one back
    Load();
}

template <typename AdObject>
std::function<void()> GoogleController<AdObject>::OnMain(std::function<void(GoogleController&)> handler) {
    // Weak, so a queued event neither keeps the controller alive nor touches a destroyed one.
    std::weak_ptr<GoogleController> weak = this->weak_from_this();
    uint64_t generation = _generation; // Load counts the object up before it subscribes
    return [weak, generation, handler] {
        Engine::MainThread::Post([weak, generation, handler] {
            auto self = weak.lock();
            // Compared when the posted task runs, not when the event fires, so an event already
            // queued when a new load begins is dropped too.
            if (self && self->_generation == generation) handler(*self);
        });
    };
}

template <typename AdObject>
std::function<void()> GoogleController<AdObject>::OnMainAfterShow(std::function<void(GoogleController&)> handler) {
    // No generation is taken: Closed starts a new load, which counts it up, and a reward told
    // after that would be lost to the comparison.
    std::weak_ptr<GoogleController> weak = this->weak_from_this();
    return [weak, handler] {
        Engine::MainThread::Post([weak, handler] {
            if (auto self = weak.lock()) handler(*self);
        });
    };
}

template <typename AdObject> void GoogleController<AdObject>::Closed() {
    EndShow();
    // Moving the closed ad out keeps Load from destroying it, and releases the one closed before
    // it. A newer ad stays in place, and if it is loading or loaded, Load returns without a second
    // request.
    if (_ad && _ad->IsShown()) _shownAd = std::move(_ad); // the one closed, not a newer one loading
    Load();
}

template <typename AdObject> GoogleMobileAds::AdEvents GoogleController<AdObject>::ViewEvents(bool markLoadedFirst) {
    GoogleMobileAds::AdEvents events;
    events.Loaded = OnMain([markLoadedFirst](auto& self) { self.Loaded(markLoadedFirst); });
    events.FailedToLoad = WithError(OnMain([](auto& self) { self.OnloadFail(); }));
    events.Opening = OnMain([](auto& self) { self.OnImpression(); });
    // A banner has no full-screen show to end, so its close only loads again.
    auto closed = OnMainAfterShow([](auto& self) { self.Format() == AdsFormat::Banner ? self.Load() : self.Closed(); });
    events.Closed = [closed](DemoAds::Ending) { closed(); };
    events.Clicked = OnMain([](auto& self) { self.OnClick(); });
    return events;
}

template <typename AdObject> bool GoogleController<AdObject>::ShowFullScreen() {
    if (!CheckValid("shown")) return false;
    // Asks the ad object rather than isLoaded, which lags until the loaded event has crossed to
    // the main thread.
    if (_ad && _ad->IsLoaded()) {
        if (!_ad->Show()) return false;
        isLoaded = false;
        return true;
    }
    // This attempt fails, but the load it starts can serve a later one.
    isLoaded = false;
    Load();
    return false;
}

// The template's members are defined in this file, so each ad type needs its instantiation here
// for other files to link.
template class GoogleController<GoogleMobileAds::BannerView>;
template class GoogleController<GoogleMobileAds::InterstitialAd>;
template class GoogleController<GoogleMobileAds::RewardedAd>;

GoogleMobileAds::AdEvents GoogleBannerController::Subscribe() {
    GoogleMobileAds::AdEvents events = ViewEvents(true);
    // Replaces the handler from ViewEvents, so the unit is already marked loaded when the manager
    // hears of it.
    events.Loaded = OnMain([](auto& self) {
        self.Loaded(true);
        if (AdsManager* manager = AdsManager::Instance()) manager->BannerLoaded(self);
    });
    return events;
}

void GoogleBannerController::Load() {
    GoogleController::Load();
    // Load may also return early for an invalid unit or a view already loaded; the test leaves a
    // loaded view, perhaps on screen, as it is.
    if (_ad && _ad->IsLoading()) _ad->Hide(); // a view shows itself once loaded unless hidden
}

bool GoogleBannerController::Show() {
    if (!CheckValid("shown")) return false;
    // A view that loaded shows itself, maybe before its loaded event has reached this thread.
    if (_ad && (isLoaded || _ad->IsShown())) {
        _ad->Show();
        return true;
    }
    isLoaded = false;
    Load();
    return false;
}

void GoogleBannerController::Hide() {
    if (_ad) _ad->Hide();
}

GoogleMobileAds::AdEvents GoogleInterstitialController::Subscribe() { return ViewEvents(false); }

void GoogleInterstitialController::OnLoaded() {
    TrackingLoaded();
    // The slot holds a weak pointer: the first interstitial to load takes it, and another can only
    // once that controller is gone.
    if (AdsManager* manager = AdsManager::Instance(); manager && manager->FirstInterstitialAds.expired())
        manager->FirstInterstitialAds = shared_from_this();
}

GoogleMobileAds::AdEvents GoogleRewardController::Subscribe() {
    GoogleMobileAds::AdEvents events;
    events.Loaded = OnMain([](auto& self) { self.Loaded(false); });
    events.FailedToLoad = WithError(OnMain([](auto& self) {
        self.OnloadFail();
        static_cast<GoogleRewardController&>(self).RetryLater();
    }));
    events.Opening = OnMain([](auto& self) { self.OnImpression(); });
    events.FailedToShow = WithError(OnMain([](auto& self) {
        // A failed show is logged as the same event as a failed load; ending the show then keeps
        // IsShowing from staying true.
        self.OnloadFail();
        self.EndShow();
    }));
    // The shown ad may tell its reward after its close, when a new ad is loading.
    events.EarnedReward = OnMainAfterShow([](auto& self) { self.OnRewarded(); });
    auto closed = OnMainAfterShow([](auto& self) { self.Closed(); });
    events.Closed = [closed](DemoAds::Ending) { closed(); };
    return events;
}

void GoogleRewardController::RetryLater() {
    std::weak_ptr<GoogleController> weak = weak_from_this();
    // Lets another load cancel the retry: if the failure came at generation 3 and a show attempt
    // has since started 4, the timer does nothing.
    uint64_t generation = _generation;
    Engine::Timers::After(
        RETRY_SECONDS, Engine::Ref<Engine::Object>(), [weak, generation] {
            auto self = weak.lock();
            if (self && self->Generation() == generation) self->Load();
        },
        Engine::TimerClock::Real);
}

} // namespace Sloshkit
