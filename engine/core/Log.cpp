#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {
namespace {
bool logEnabled = true;
Debug::Sink gameSink;
Diagnostics::Sink diagnosticsSink;

// The switch silences what a running game prints; a capture hears every line, so an error the
// game writes after switching its log off still reaches (and fails) a test.
void WriteGame(LogLevel level, const std::string& message) {
    if (gameSink) {
        gameSink(level, message);
        return;
    }
    if (!logEnabled) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: "
                                                                                           : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}
} // namespace

void Debug::Log(const std::string& message) { WriteGame(LogLevel::Info, message); }
void Debug::LogWarning(const std::string& message) { WriteGame(LogLevel::Warning, message); }
void Debug::LogError(const std::string& message) { WriteGame(LogLevel::Error, message); }
void Debug::SetLogEnabled(bool enabled) { logEnabled = enabled; }
bool Debug::IsLogEnabled() { return logEnabled; }
void Debug::SetSink(Sink sink) { gameSink = std::move(sink); }

void Diagnostics::Error(const std::string& message) {
    if (diagnosticsSink) diagnosticsSink("error: " + message);
    else std::fprintf(stderr, "tintrove: error: %s\n", message.c_str());
}
void Diagnostics::Info(const std::string& message) {
    if (diagnosticsSink) diagnosticsSink(message);
    else std::fprintf(stderr, "tintrove: %s\n", message.c_str());
}
void Diagnostics::SetSink(Sink sink) { diagnosticsSink = std::move(sink); }

} // namespace Engine
