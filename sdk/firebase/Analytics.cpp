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
};
State& state() { return Engine::World::Current().Get<State>(); }

nlohmann::ordered_json ToJson(const std::vector<Parameter>& parameters) {
    auto object = nlohmann::ordered_json::object();
    for (const Parameter& parameter : parameters)
        std::visit([&](const auto& value) { object[parameter.Name] = value; }, parameter.Value);
    return object;
}

} // namespace

void Analytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void Analytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    state().Failure.ThrowIfArmed();
    EventLog::Append("firebase", name, ToJson(parameters), std::nullopt);
    Engine::Recorder::Add("firebase", name);
    state().Events.push_back({name, parameters});
}

const std::vector<Event>& Analytics::Events() { return state().Events; }

void Analytics::ClearEvents() { state().Events.clear(); }

void Analytics::FailNextCall(std::string message) { state().Failure.FailNextCall(std::move(message)); }

void Analytics::Reset() { state() = State{}; }

} // namespace Firebase
