#include "engine/time/WallClock.h"

#include <ctime>

namespace Engine {

WallClock::TimePoint WallClock::Now() {
    return std::chrono::system_clock::now() + std::chrono::system_clock::duration(_offset.load());
}

void WallClock::Advance(std::chrono::seconds by) {
    _offset += std::chrono::duration_cast<std::chrono::system_clock::duration>(by).count();
}

void WallClock::Set(TimePoint now) { _offset = (now - std::chrono::system_clock::now()).count(); }

std::string WallClock::Format(TimePoint time, const char* pattern) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::strftime(text, sizeof text, pattern, &utc);
    return text;
}

void WallClock::Reset() { _offset = 0; }

} // namespace Engine
