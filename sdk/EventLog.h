#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The file both analytics stand-ins append to: one JSON object a line with "service", "name",
// "parameters", "value_to_sum" and "time" (the game clock when the event was sent).
// Appends are buffered and flushed at the end of a frame, so logging never stalls a frame. A file
// that cannot be opened or written gives one diagnostic line; its events are dropped from then on.
class EventLog {
public:
    // Appends to `path` (created when missing); closes the file that was open before.
    static void Open(const std::string& path);
    // Does nothing while no file is open.
    static void Append(std::string_view service, std::string_view name, const nlohmann::ordered_json& parameters,
                       std::optional<double> valueToSum);
    // Writes what is buffered and closes the file. Also runs at exit.
    static void Close();
};
