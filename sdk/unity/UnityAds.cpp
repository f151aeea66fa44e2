/*
 * Keeps one ad object for each configured placement and turns the demo service's events into
 * listener callbacks. Load checks the id and hands over to StartLoad, which makes a new ad whose
 * events are posted to the main thread. A close reports the result and loads the next ad; a failed
 * load reports an error and sets a timer to try again. The state lives in the engine's world and
 * is reached through state(). Its Showing flag keeps an ad on screen from being replaced.
 */
#include "sdk/unity/UnityAds.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/World.h"
#include "engine/core/Guard.h"
#include "engine/time/Timers.h"
#include "sdk/ads/DemoAdService.h"

namespace UnityAds {
namespace {

struct Placement {
    explicit Placement(DemoAds::Format kind) : Kind(kind) {}
    DemoAds::Format Kind;
    DemoAds::AdPtr Ad;    // the latest ad object; null before the first load
    bool Showing = false; // on screen: it is not replaced before it has finished
};

struct State {
    // The demo service's state is made first, so it outlives the ad objects held here (the world
    // tears its services down newest first).
    State() { DemoAds::Service::Current(); }
    std::string GameId;
    bool TestMode = false;
    bool Initialized = false;
    bool Personalised = true;
    std::vector<std::weak_ptr<Listener>> Listeners;
    // The set of ids is fixed here. Load and Show turn other ids away, which is why the helpers
    // below can use at(), which throws on an unknown key.
    std::map<std::string, Placement> Placements{
        {"Interstitial_Android", Placement(DemoAds::Format::Interstitial)},
        {"Interstitial_iOS", Placement(DemoAds::Format::Interstitial)},
        {"Rewarded_Android", Placement(DemoAds::Format::Rewarded)},
        {"Rewarded_iOS", Placement(DemoAds::Format::Rewarded)},
    };
};
State& state() { return Engine::World::Current().Get<State>(); }

// Every live listener hears it; one added meanwhile waits for the next callback.
void Tell(const std::function<void(Listener&)>& call) {
    // Calls go through this copy, not the stored list: a listener may add another during its
    // callback, which could reallocate the list, and the strong pointers keep each one alive until
    // its turn is over.
    std::vector<std::shared_ptr<Listener>> alive;
    std::erase_if(state().Listeners, [](const std::weak_ptr<Listener>& listener) { return listener.expired(); });
    for (const auto& listener : state().Listeners)
        if (auto held = listener.lock()) alive.push_back(std::move(held));
    for (const auto& listener : alive) Engine::Guard("a Unity Ads listener", [&] { call(*listener); });
}

// Listeners always hear later, on the main thread.
void Later(std::function<void(Listener&)> call) {
    Engine::MainThread::Post([call = std::move(call)] { Tell(call); });
}

void Error(const std::string& message) {
    Engine::Debug::LogWarning("[UnityAds] " + message);
    Later([message](Listener& listener) { listener.AdsError(message); });
}

// The reward counts just for a plain close: a rewarded video closed after it gives Finished, while
// one reported as Skipped stays Skipped even if the reward was earned.
ShowResult ResultOf(DemoAds::Format kind, DemoAds::Ending ending, bool rewardEarned) {
    switch (ending) {
    case DemoAds::Ending::Completed: return ShowResult::Finished;
    case DemoAds::Ending::Skipped: return ShowResult::Skipped;
    case DemoAds::Ending::Closed: break;
    }
    // Closing an interstitial is how it ends; a rewarded video closed before its reward was skipped.
    return kind == DemoAds::Format::Rewarded && !rewardEarned ? ShowResult::Skipped : ShowResult::Finished;
}

// Declared early because it and the event handlers need each other: it builds them through
// EventsOf, and they start the next load.
void StartLoad(const std::string& id);

void Ended(const std::string& id, ShowResult result) {
    // Cleared before the listeners hear of it, so one that calls Load from ShowFinished is not
    // turned away by StartLoad as still showing.
    state().Placements.at(id).Showing = false;
    Tell([&](Listener& listener) { listener.ShowFinished(id, result); });
}

void RetryLater(const std::string& id) {
    Engine::Timers::After(
        Advertisement::RETRY_SECONDS, Engine::Ref<Engine::Object>(), [id] {
            const Placement& placement = state().Placements.at(id);
            // Much can happen during the wait. If the game has asked for a load itself, the
            // placement holds a newer ad, and a second load is started just when that one has
            // failed too.
            if (placement.Ad && placement.Ad->Status() == DemoAds::Ad::State::Failed) StartLoad(id);
        },
        Engine::TimerClock::Real);
}

// The demo service may answer on a worker thread: each answer is handed to the main thread first.
DemoAds::Events EventsOf(const std::string& id, DemoAds::Format kind) {
    auto post = [](std::function<void()> step) { Engine::MainThread::Post(std::move(step)); };
    // Made anew for each ad, so a reward from an earlier show cannot count for this one. The
    // reward and the close arrive as separate steps, and this flag carries the first to the
    // second.
    auto rewardEarned = std::make_shared<bool>(false); // read and written on the main thread only
    DemoAds::Events events;
    events.Loaded = [id, post] {
        post([id] {
            // Asked again when the step runs, since the ad may have been used or replaced between
            // the answer and now.
            if (Advertisement::IsReady(id)) Tell([&](Listener& listener) { listener.PlacementReady(id); });
        });
    };
    events.FailedToLoad = [id, post](const std::string& error) {
        post([id, error] {
            Tell([&](Listener& listener) { listener.AdsError("placement \"" + id + "\" did not load: " + error); });
            RetryLater(id);
        });
    };
    events.Opening = [id, post] {
        post([id] { Tell([&](Listener& listener) { listener.ShowStarted(id); }); });
    };
    // The service's reason is dropped here; listeners hear just the Failed result.
    events.FailedToShow = [id, post](const std::string&) { post([id] { Ended(id, ShowResult::Failed); }); };
    events.EarnedReward = [rewardEarned, post] { post([rewardEarned] { *rewardEarned = true; }); };
    events.Closed = [id, kind, rewardEarned, post](DemoAds::Ending ending) {
        post([id, kind, rewardEarned, ending] {
            Ended(id, ResultOf(kind, ending, *rewardEarned));
            StartLoad(id); // the next ad of the placement
        });
    };
    return events;
}

void StartLoad(const std::string& id) {
    Placement& placement = state().Placements.at(id);
    if (placement.Showing || (placement.Ad && placement.Ad->IsLoading())) return;
    // A loaded ad is kept and its readiness announced again, so asking twice costs no second ad
    // and the caller still gets an answer.
    if (placement.Ad && placement.Ad->IsLoaded()) {
        Later([id](Listener& listener) { listener.PlacementReady(id); });
        return;
    }
    // A fresh object with fresh handlers for each load; the previous ad, finished or failed, is
    // let go by this assignment.
    placement.Ad = DemoAds::Service::Create(NETWORK, id, id, placement.Kind, EventsOf(id, placement.Kind));
    placement.Ad->Load(state().Personalised);
}

} // namespace

void Advertisement::Initialize(const std::string& gameId, bool testMode) {
    DemoAds::Service::Initialize(NETWORK, gameId);
    state().GameId = gameId;
    state().TestMode = testMode;
    state().Initialized = true;
}

const std::string& Advertisement::GameId() { return state().GameId; }
bool Advertisement::IsTestMode() { return state().TestMode; }

// Read at the moment a load starts. An ad already loaded or loading keeps the choice it was
// requested with, and the new one counts from the next load.
void Advertisement::SetConsent(bool personalised) { state().Personalised = personalised; }

void Advertisement::AddListener(const std::weak_ptr<Listener>& listener) {
    auto added = listener.lock();
    if (!added) return;
    std::vector<std::weak_ptr<Listener>>& listeners = state().Listeners;
    // Compared by the object pointed to. Entries whose listener is gone lock to null and so never
    // match; Tell clears them out.
    if (std::none_of(listeners.begin(), listeners.end(), [&](const auto& known) { return known.lock() == added; })) listeners.push_back(listener);
}

void Advertisement::Load(const std::string& placementId) {
    if (!state().Initialized) return Error("not initialized: placement \"" + placementId + "\" was not loaded");
    if (!state().Placements.contains(placementId)) return Error("placement \"" + placementId + "\" is not configured for game " + state().GameId);
    StartLoad(placementId);
}

// An unknown id or a placement never loaded is simply not ready; no error is sent.
bool Advertisement::IsReady(const std::string& placementId) {
    auto found = state().Placements.find(placementId);
    return found != state().Placements.end() && found->second.Ad && found->second.Ad->IsLoaded();
}

// The two refusals reach listeners differently: an unknown id through AdsError, a known placement
// without a loaded ad through ShowFinished with Failed. Before Initialize no placement can hold an
// ad, so a known id ends the second way.
void Advertisement::Show(const std::string& placementId) {
    auto found = state().Placements.find(placementId);
    if (found == state().Placements.end()) return Error("placement \"" + placementId + "\" is not configured for game " + state().GameId);
    Placement& placement = found->second;
    if (!IsReady(placementId)) {
        Later([placementId](Listener& listener) { listener.ShowFinished(placementId, ShowResult::Failed); });
        return;
    }
    // Set before the ad is told to show, so a Load from here on leaves it alone until Ended clears
    // the flag.
    placement.Showing = true;
    placement.Ad->Show();
}

} // namespace UnityAds
