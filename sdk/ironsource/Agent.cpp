/*
 * Runs rewarded videos, interstitials and banners over the demo ad service, with one current ad
 * object for each kind. A load is refused until Init has accepted its kind. The service's handlers
 * do not touch the agent themselves: they post a step through Later, which finds the agent on the
 * main thread and raises its events. Rewarded video runs as a loop once initialised: a close loads
 * the next, a failure starts a retry timer, and Watch reports changes in availability.
 */
#include "sdk/ironsource/Agent.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/MainThread.h"
#include "engine/platform/Recorder.h"
#include "engine/runtime/World.h"
#include "engine/time/Timers.h"

namespace IronSource {
namespace {

const char* KindName(AdUnit unit) {
    switch (unit) {
    case AdUnit::RewardedVideo: return "rewarded";
    case AdUnit::Interstitial: return "interstitial";
    case AdUnit::Banner: return "banner";
    }
    return "?";
}

bool Online() { return Engine::Platform::Current().Reachability() != Engine::NetworkReachability::NotReachable; }

// Runs `step` on the world's agent on the main thread, from any thread: the demo service may
// deliver from a worker, and the agent is only ever touched on the main thread.
void Later(std::function<void(Agent&)> step) {
    // The agent is looked up when the step runs, so nothing here holds on to it meanwhile.
    Engine::MainThread::Post([step = std::move(step)] { step(Agent::Get()); });
}
// A demo event handler that does `step` later.
std::function<void()> Handler(void (*step)(Agent&)) {
    return [step] { Later(step); };
}
std::function<void(const std::string&)> HandlerWithError(void (*step)(Agent&, const Error&)) {
    return [step](const std::string& error) { Later([step, error](Agent& agent) { step(agent, Error{error}); }); };
}

} // namespace

// The demo service is made first so that it outlives the agent's ad objects when the world goes.
Agent::Agent() { DemoAds::Service::Current(); }

Agent& Agent::Get() { return Engine::World::Current().Get<Agent>(); }

void Agent::Record(const std::string& call, const std::string& detail) const { Engine::Recorder::Add(NETWORK + "-" + call, detail); }

template <typename... Args> void Agent::Raise(const char* name, Event<Args...>& event, const Args&... args) {
    if (_debug) Engine::Debug::Log(std::string("[IronSource] ") + name);
    event.Raise(args...);
}

void Agent::SetAdaptersDebug(bool enabled) {
    Record("adapters-debug", enabled ? "true" : "false");
    _debug = enabled;
}

void Agent::Init(const std::string& appKey) { Init(appKey, {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner}); }

// Records all the kinds asked for, even ones already initialised, then starts only the new ones.
// If banner is already set, asking for rewarded and banner records "rewarded,banner" but starts
// the service and the video loop for rewarded alone.
void Agent::Init(const std::string& appKey, std::initializer_list<AdUnit> units) {
    std::string kinds;
    for (AdUnit unit : units) kinds += (kinds.empty() ? "" : ",") + std::string(KindName(unit));
    Record("init", kinds);
    bool started = false, startsVideo = false;
    for (AdUnit unit : units) {
        // The first key of a kind stays. A kind named twice in one list is skipped here the second
        // time.
        if (auto found = _keys.find(unit); found != _keys.end()) {
            if (found->second != appKey)
                Engine::Debug::LogWarning(std::string("[IronSource] ") + KindName(unit) +
                                          " is already initialised with another application key; this init is ignored");
            continue;
        }
        _keys[unit] = appKey;
        started = true;
        startsVideo = startsVideo || unit == AdUnit::RewardedVideo;
    }
    if (started) DemoAds::Service::Initialize(NETWORK, appKey);
    // Keys are never removed, so this holds at most once per agent and there is a single chain of
    // Watch timers. The service is initialised before the first load.
    if (startsVideo) {
        LoadVideo();
        Watch();
    }
}

void Agent::ValidateIntegration() {
    Record("validate", "");
    std::string report = "[IronSource] integration:";
    for (AdUnit unit : {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner})
        report += std::string(" ") + KindName(unit) + (Initialised(unit) ? " initialised" : " not initialised");
    Engine::Debug::Log(report);
}

void Agent::SetPaused(bool paused) {
    Record("pause", paused ? "true" : "false");
    // Availability is worked out when the step runs, not now, so a network lost meanwhile counts.
    if (!paused && Initialised(AdUnit::RewardedVideo)) Later([](Agent& agent) { agent.TellAvailability(true); });
}

void Agent::SetConsent(bool personalised) {
    Record("consent", personalised ? "true" : "false");
    _personalised = personalised;
}

// Size and position are not used. A load in progress will raise its own event, so nothing is
// added; a banner loaded or on screen is announced again instead of being replaced; otherwise a
// new one is made.
void Agent::LoadBanner(BannerSize, BannerPosition) {
    Record("load", "banner");
    // Neither lambda captures anything, so each converts to the function pointer the handlers take
    // and also serves the early returns.
    auto loaded = [](Agent& agent) { agent.Raise("banner loaded", agent.Events.BannerAdLoaded); };
    auto failed = [](Agent& agent, const Error& error) { agent.Raise("banner load failed", agent.Events.BannerAdLoadFailed, error); };
    if (!Initialised(AdUnit::Banner)) {
        Later([failed](Agent& agent) { failed(agent, Error{"banner is not initialised"}); });
        return;
    }
    if (_banner && _banner->IsLoading()) return;
    if (_banner && (_banner->IsLoaded() || _banner->Status() == DemoAds::Ad::State::Shown)) {
        Later(loaded);
        return;
    }
    DemoAds::Events events;
    events.Loaded = Handler(loaded);
    events.FailedToLoad = HandlerWithError(failed);
    events.Clicked = Handler([](Agent& agent) { agent.Raise("banner clicked", agent.Events.BannerAdClicked); });
    if (_banner) _banner->Release();
    _banner = DemoAds::Service::Create(NETWORK, "DefaultBanner", NETWORK, DemoAds::Format::Banner, std::move(events));
    _banner->Load(_personalised);
}

void Agent::DisplayBanner() {
    Record("display", "banner");
    if (_banner && (_banner->IsLoaded() || _banner->Status() == DemoAds::Ad::State::Shown)) _banner->Show();
}

void Agent::HideBanner() {
    Record("hide", "banner");
    if (_banner) _banner->Hide();
}

// Follows the order of LoadBanner, except that being on screen is not taken as ready: unless that
// ad still counts as loaded, a new one is made.
void Agent::LoadInterstitial() {
    Record("load", "interstitial");
    auto ready = [](Agent& agent) { agent.Raise("interstitial ready", agent.Events.InterstitialAdReady); };
    auto failed = [](Agent& agent, const Error& error) { agent.Raise("interstitial load failed", agent.Events.InterstitialAdLoadFailed, error); };
    if (!Initialised(AdUnit::Interstitial)) {
        Later([failed](Agent& agent) { failed(agent, Error{"interstitial is not initialised"}); });
        return;
    }
    if (_interstitial && _interstitial->IsLoading()) return;
    if (_interstitial && _interstitial->IsLoaded()) {
        Later(ready);
        return;
    }
    DemoAds::Events events;
    events.Loaded = Handler(ready);
    events.FailedToLoad = HandlerWithError(failed);
    // One demo event stands for two of the agent's, raised in this order within the same step.
    events.Opening = Handler([](Agent& agent) {
        agent.Raise("interstitial opened", agent.Events.InterstitialAdOpened);
        agent.Raise("interstitial show succeeded", agent.Events.InterstitialAdShowSucceeded);
    });
    events.FailedToShow = HandlerWithError(&Agent::InterstitialShowFailed);
    auto closed = Handler([](Agent& agent) { agent.Raise("interstitial closed", agent.Events.InterstitialAdClosed); });
    events.Closed = [closed](DemoAds::Ending) { closed(); };
    // One on screen is kept by the overlay until it closes; releasing it would drop its close.
    if (_interstitial && _interstitial->Status() != DemoAds::Ad::State::Shown) _interstitial->Release();
    // The pointer moves on even while the old ad is on screen; that ad's handlers post to the
    // agent, not to the ad object, so its close is still raised.
    _interstitial = DemoAds::Service::Create(NETWORK, "DefaultInterstitial", NETWORK, DemoAds::Format::Interstitial, std::move(events));
    _interstitial->Load(_personalised);
}

bool Agent::IsInterstitialReady() const { return Initialised(AdUnit::Interstitial) && _interstitial && _interstitial->IsLoaded(); }

void Agent::InterstitialShowFailed(Agent& agent, const Error& error) {
    agent.Raise("interstitial show failed", agent.Events.InterstitialAdShowFailed, error);
}

void Agent::ShowInterstitial() {
    Record("show", "interstitial");
    if (!IsInterstitialReady()) {
        Later([](Agent& agent) { InterstitialShowFailed(agent, Error{"no interstitial is ready"}); });
        return;
    }
    _interstitial->Show();
}

// An ad object loads once and shows once, so each round makes a new video. Init, the retry timer
// and a close lead here.
void Agent::LoadVideo() {
    DemoAds::Events events;
    events.Loaded = Handler([](Agent& agent) { agent.TellAvailability(); });
    // The error text is dropped and no event is raised for a failed load; it only leads to another
    // try.
    events.FailedToLoad = [](const std::string&) { Later([](Agent& agent) { agent.RetryVideo(); }); };
    events.Opening = Handler([](Agent& agent) {
        agent.Raise("rewarded video opened", agent.Events.RewardedVideoAdOpened);
        agent.Raise("rewarded video started", agent.Events.RewardedVideoAdStarted);
    });
    events.FailedToShow = HandlerWithError(&Agent::VideoShowFailed);
    events.EarnedReward = Handler([](Agent& agent) {
        agent.Raise("rewarded video rewarded", agent.Events.RewardedVideoAdRewarded, Placement{DEFAULT_REWARDED_PLACEMENT});
    });
    events.Closed = [](DemoAds::Ending ending) {
        Later([ending](Agent& agent) {
            // A video that was not completed gives closed without ended. Closed is raised before
            // the next load starts.
            if (ending == DemoAds::Ending::Completed) agent.Raise("rewarded video ended", agent.Events.RewardedVideoAdEnded);
            agent.Raise("rewarded video closed", agent.Events.RewardedVideoAdClosed);
            agent.LoadVideo();
        });
    };
    if (_video && _video->Status() != DemoAds::Ad::State::Shown) _video->Release();
    _video = DemoAds::Service::Create(NETWORK, DEFAULT_REWARDED_PLACEMENT, NETWORK, DemoAds::Format::Rewarded, std::move(events));
    _video->Load(_personalised);
}

// One failed load sets one timer; if the new load fails too, its handler comes back here, so the
// tries go on without a limit.
void Agent::RetryVideo() {
    Engine::Timers::After(
        RETRY_SECONDS, Engine::Ref<Engine::Object>(), [] { Get().LoadVideo(); }, Engine::TimerClock::Real);
}

// Reachability is asked for, not announced, so it is polled. If a loaded video was told as
// available and the network goes, the next look finds false against a _told of true and raises the
// change. Each run sets the next timer.
void Agent::Watch() {
    Engine::Timers::After(
        WATCH_SECONDS, Engine::Ref<Engine::Object>(), [] {
            Agent& agent = Get();
            agent.TellAvailability();
            agent.Watch();
        },
        Engine::TimerClock::Real);
}

bool Agent::IsRewardedVideoAvailable() const {
    return Initialised(AdUnit::RewardedVideo) && _video && _video->IsLoaded() && Online();
}

void Agent::VideoShowFailed(Agent& agent, const Error& error) {
    agent.Raise("rewarded video show failed", agent.Events.RewardedVideoAdShowFailed, error);
}

void Agent::ShowRewardedVideo() {
    Record("show", "rewarded");
    if (!IsRewardedVideoAvailable()) {
        Later([](Agent& agent) { VideoShowFailed(agent, Error{"no video is available"}); });
        return;
    }
    _video->Show();
    Later([](Agent& agent) { agent.TellAvailability(); });
}

// Since _told starts as false, a first result of unavailable raises nothing unless `again` is set,
// while a first available one does.
void Agent::TellAvailability(bool again) {
    bool available = IsRewardedVideoAvailable();
    if (available == _told && !again) return;
    // Stored before raising, so that a handler leading back here compares with the new value.
    _told = available;
    Raise(available ? "rewarded video availability true" : "rewarded video availability false", Events.RewardedVideoAvailabilityChanged,
          available);
}

} // namespace IronSource
