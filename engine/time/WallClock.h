#pragma once
#include <chrono>
#include <string>

namespace Engine {

// The calendar time in UTC, for fire times, fetch times and the end of throttling. Tests and
// scripts move it; the move lasts until the world is torn down. Readable from any thread.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    static void Advance(std::chrono::seconds by);
    static void Set(TimePoint now); // from now on Now() starts from here and keeps running
    // "2026-01-31T12:00:00Z"
    static std::string Format(TimePoint time, const char* pattern = "%Y-%m-%dT%H:%M:%SZ"); // strftime, UTC
};

} // namespace Engine
