#pragma once
#include <functional>
#include <string>

namespace Engine {

enum class LogLevel { Info,
                      Warning,
                      Error };

// The game's log (what components write). The root component can switch it off entirely.
class Debug {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    static void SetLogEnabled(bool enabled);
    static bool IsLogEnabled();

    // Tests capture what the game logged, switched off or not; nullptr restores standard error.
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void SetSink(Sink sink);
};

// The runtime's own diagnostics (store, audio device, resources, platform). These always reach
// standard error, whatever the game's log switch says, because they explain faults of the machine.
class Diagnostics {
public:
    static void Error(const std::string& message);
    static void Info(const std::string& message);
    using Sink = std::function<void(const std::string&)>;
    static void SetSink(Sink sink);
};

} // namespace Engine
