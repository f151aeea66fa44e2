/*
 * Offsets the system clock by an amount the current world holds. Advance and Set change it under a
 * mutex, and Now reads it through a global pointer instead of the world, so other threads can call
 * it. With no offset published, Now is plain system time.
 */
#include "engine/time/WallClock.h"

#include <ctime>
#include <mutex>

#include "engine/runtime/World.h"

namespace Engine {
namespace {
using Duration = std::chrono::system_clock::duration;

// Workers read the clock too, so the world's shift is shown to every thread through this lock,
// for as long as the world keeps it.
std::mutex shownLock;
const Duration* shown = nullptr;

struct Shift {
    static constexpr Teardown TEARDOWN = Teardown::Clocks;
    Shift() {
        std::lock_guard<std::mutex> guard(shownLock);
        shown = &By;
    }
    ~Shift() {
        std::lock_guard<std::mutex> guard(shownLock);
        shown = nullptr;
    }
    Shift(const Shift&) = delete;
    Shift& operator=(const Shift&) = delete;
    Duration By{0};
};
} // namespace

WallClock::TimePoint WallClock::Now() {
    std::lock_guard<std::mutex> guard(shownLock);
    return std::chrono::system_clock::now() + (shown ? *shown : Duration(0));
}

void WallClock::Advance(std::chrono::seconds by) {
    // Fetched before locking, since Shift's constructor takes the same non-recursive mutex.
    Shift& shift = World::Current().Get<Shift>();
    std::lock_guard<std::mutex> guard(shownLock);
    shift.By += by;
}

void WallClock::Set(TimePoint now) {
    Shift& shift = World::Current().Get<Shift>();
    std::lock_guard<std::mutex> guard(shownLock);
    // Replaces earlier shifts: Set to 12:00 at 10:00 stores +2 h, so 10:05 reads 12:05.
    shift.By = now - std::chrono::system_clock::now();
}

std::string WallClock::Format(TimePoint time, const char* pattern) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::strftime(text, sizeof text, pattern, &utc);
    return text;
}

} // namespace Engine
