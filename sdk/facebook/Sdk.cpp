/*
 * Keeps initialisation requests in a queue and completes them from a per-frame component, then
 * accepts activations and app events. Init only queues; the pump's Update later marks the SDK
 * initialised and runs the callbacks. Events sent before that are reported and dropped, while
 * accepted ones go through Record to the shared log and the in-memory list. All state is
 * file-wide, so Reset is what separates one use from the next.
 */
#include "sdk/facebook/Sdk.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "sdk/EventLog.h"
#include "sdk/InjectedFailure.h"

namespace Facebook {
namespace {

struct InitRequest {
    // May be empty; the request still completes the initialisation.
    std::function<void()> OnInitComplete;
    std::uint64_t RequestFrame;
};

bool initialized = false;
std::vector<InitRequest> requests; // oldest first
std::vector<AppEvent> events;
InjectedFailure failure;

// Completes the requests made before this frame. Callbacks that ask again wait for the next one.
void CompleteDueRequests() {
    std::uint64_t frame = Engine::Time::FrameCount();
    // Requests are appended in frame order, so those due form a prefix. In frame 10, requests from
    // frames 9, 9 and 10 split after the second.
    auto firstLater = std::find_if(requests.begin(), requests.end(),
                                   [frame](const InitRequest& request) { return request.RequestFrame >= frame; });
    if (firstLater == requests.begin()) return;
    // Taken out of the queue before any callback runs, because a callback may call Init and grow
    // `requests` during the loop.
    std::vector<InitRequest> due(std::make_move_iterator(requests.begin()), std::make_move_iterator(firstLater));
    requests.erase(requests.begin(), firstLater);
    // Must precede the callbacks: they send events, which CheckInitialized would otherwise drop.
    initialized = true;
    for (const InitRequest& request : due)
        if (request.OnInitComplete) Engine::Lifecycle::Guard("a Facebook init callback", request.OnInitComplete);
}

class InitPump : public Engine::Component {
protected:
    void Update() override { CompleteDueRequests(); }
};
Engine::Ref<InitPump> pump;

bool CheckInitialized(const std::string& call) {
    if (!initialized) Engine::Diagnostics::Error("Facebook: " + call + " before the SDK was initialised; ignored");
    return initialized;
}

// Absent parameters become JSON null, while a present but empty map becomes {}.
nlohmann::ordered_json ToJson(const std::optional<EventParameters>& parameters) {
    if (!parameters) return nullptr;
    auto object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : *parameters)
        std::visit([&](const auto& held) { object[name] = held; }, value);
    return object;
}

void Record(AppEvent event) {
    // Logged first, since the next statement moves the event's contents away.
    EventLog::Append("facebook", event.Name, ToJson(event.Parameters),
                     event.ValueToSum ? std::optional<double>(*event.ValueToSum) : std::nullopt);
    events.push_back(std::move(event));
}

} // namespace

bool Sdk::IsInitialized() { return initialized; }

void Sdk::Init(std::function<void()> onInitComplete) {
    failure.ThrowIfArmed();
    // Created on the first Init and reused afterwards; Reset leaves it in place.
    if (!pump) {
        Engine::GameObject* object = Engine::GameObject::Create("FacebookSdk");
        Engine::SceneManager::DontDestroyOnLoad(object);
        pump = object->AddComponent<InitPump>();
    }
    requests.push_back({std::move(onInitComplete), Engine::Time::FrameCount()});
}

void Sdk::ActivateApp() {
    failure.ThrowIfArmed();
    if (CheckInitialized("ActivateApp")) Record({ACTIVATE_APP, std::nullopt, std::nullopt});
}

void Sdk::LogAppEvent(std::string name, std::optional<float> valueToSum, std::optional<EventParameters> parameters) {
    failure.ThrowIfArmed();
    // The message text is built from `name` before the name is moved into the event.
    if (CheckInitialized("LogAppEvent " + name)) Record({std::move(name), valueToSum, std::move(parameters)});
}

// Returns the live list, not a snapshot: later events and ClearEvents show through the reference.
const std::vector<AppEvent>& Sdk::Events() { return events; }

void Sdk::ClearEvents() { events.clear(); }

void Sdk::FailNextCall(std::string message) { failure.FailNextCall(std::move(message)); }

void Sdk::Reset() {
    initialized = false;
    requests.clear();
    events.clear();
    failure.Disarm();
}

} // namespace Facebook
