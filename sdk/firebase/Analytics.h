#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

// Stand-in for the Firebase Analytics client: it keeps what it was sent, in order, and appends
// every event to the shared event log and the recorder (kind "firebase", the event's name). Its
// state belongs to the engine world.
namespace Firebase {

using ParameterValue = std::variant<double, std::int64_t, std::string>;

struct Parameter {
    std::string Name;
    ParameterValue Value;
    bool operator==(const Parameter&) const = default;
};

struct Event {
    std::string Name;
    std::vector<Parameter> Parameters;
    bool operator==(const Event&) const = default;
};

class Analytics {
public:
    static inline const std::string EVENT_LOGIN = "login";

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    // Hears every event recorded, with its parameters as a JSON object (one listener; empty: none).
    using Listener = std::function<void(const std::string& name, const nlohmann::ordered_json& parameters)>;
    static void SetListener(Listener listener);

    // What was sent since the last clear, oldest first.
    static const std::vector<Event>& Events();
    static void ClearEvents();
    // The next LogEvent throws std::runtime_error(message) and records nothing.
    static void FailNextCall(std::string message);
    // No events, no failure pending: for a test's table of cases (every new world starts so).
    static void Reset();
};

} // namespace Firebase
