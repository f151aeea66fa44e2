/*
 * Records analytics events twice, as a line in the shared event log and as an entry in an
 * in-memory list that callers can inspect. The overload without parameters forwards to the full
 * one, so both follow the same path.
 */
#include "sdk/firebase/Analytics.h"

#include <optional>
#include <stdexcept>

#include "sdk/EventLog.h"
#include "sdk/InjectedFailure.h"

namespace Firebase {
namespace {

std::vector<Event> events;
InjectedFailure failure;

nlohmann::ordered_json ToJson(const std::vector<Parameter>& parameters) {
    auto object = nlohmann::ordered_json::object();
    for (const Parameter& parameter : parameters)
        std::visit([&](const auto& value) { object[parameter.Name] = value; }, parameter.Value);
    return object;
}

} // namespace

void Analytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void Analytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    // Comes first, so an injected failure leaves neither a log line nor a list entry.
    failure.ThrowIfArmed();
    EventLog::Append("firebase", name, ToJson(parameters), std::nullopt);
    events.push_back({name, parameters});
}

const std::vector<Event>& Analytics::Events() { return events; }

void Analytics::ClearEvents() { events.clear(); }

void Analytics::FailNextCall(std::string message) { failure.FailNextCall(std::move(message)); }

void Analytics::Reset() {
    events.clear();
    failure.Disarm();
}

} // namespace Firebase
