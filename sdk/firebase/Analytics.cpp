/*
 * Records analytics events for the current world. LogEvent turns the parameters into a JSON
 * object, passes the event to the shared log and the recorder, keeps it in its own list and then
 * tells the listener.
 */
#include "sdk/firebase/Analytics.h"

#include <optional>
#include <stdexcept>

#include "engine/platform/Recorder.h"
#include "engine/runtime/World.h"
#include "sdk/EventLog.h"
#include "sdk/InjectedFailure.h"

namespace Firebase {
namespace {

struct State {
    std::vector<Event> Events;
    InjectedFailure Failure;
    Analytics::Listener Listener;
};
State& state() { return Engine::World::Current().Get<State>(); }

// A repeated name keeps its last value here: a=1 followed by a=2 gives {"a":2}, while the kept
// Event holds both.
nlohmann::ordered_json ToJson(const std::vector<Parameter>& parameters) {
    auto object = nlohmann::ordered_json::object();
    for (const Parameter& parameter : parameters)
        std::visit([&](const auto& value) { object[parameter.Name] = value; }, parameter.Value);
    return object;
}

} // namespace

void Analytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void Analytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    // Comes first, so that an armed failure leaves no trace in the log, the recorder or the list.
    state().Failure.ThrowIfArmed();
    const auto json = ToJson(parameters);
    EventLog::Append("firebase", name, json, std::nullopt);
    Engine::Recorder::Add("firebase", name);
    state().Events.push_back({name, parameters});
    // The listener runs last and so finds this event already in Events.
    if (state().Listener) state().Listener(name, json);
}

void Analytics::SetListener(Listener listener) { state().Listener = std::move(listener); }

const std::vector<Event>& Analytics::Events() { return state().Events; }

void Analytics::ClearEvents() { state().Events.clear(); }

void Analytics::FailNextCall(std::string message) { state().Failure.FailNextCall(std::move(message)); }

void Analytics::Reset() {
    // Taken out before the state is replaced and put back after.
    Listener listener = std::move(state().Listener); // the game's, not a test case's
    state() = State{};
    state().Listener = std::move(listener);
}

} // namespace Firebase
