/*
 * Turns instants into local calendar fields and back through the C library, so day steps and clock
 * times follow the zone's own rules. Each function breaks the instant down, and the two that
 * return an instant change the fields and let mktime rebuild it.
 */
#include "sdk/notifications/LocalTime.h"

#include <cstdio>
#include <ctime>

namespace {
using TimePoint = Engine::WallClock::TimePoint;

std::tm Local(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// The instant of a local calendar time; the zone decides whether daylight saving holds.
TimePoint Instant(std::tm local) {
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}
} // namespace

std::string LocalTime::Text(TimePoint time) {
    const std::tm local = Local(time);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    const long offset = local.tm_gmtoff / 60; // minutes east of UTC
    // The sign is printed apart from the digits: -210 gives 3 and 30, so "-03:30", and -30 still
    // shows its minus.
    const long hours = (offset < 0 ? -offset : offset) / 60, minutes = (offset < 0 ? -offset : offset) % 60;
    char zone[32];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', hours, minutes);
    return std::string(stamp) + zone;
}

TimePoint LocalTime::DaysLater(TimePoint time, int days) {
    std::tm local = Local(time);
    // May run past the month's end; mktime carries it over, so 30 January plus 3 becomes 2
    // February.
    local.tm_mday += days;
    const TimePoint whole = std::chrono::system_clock::from_time_t(std::chrono::system_clock::to_time_t(time));
    return Instant(local) + (time - whole);
}

int LocalTime::MinuteOfDay(TimePoint time) {
    const std::tm local = Local(time);
    return local.tm_hour * 60 + local.tm_min;
}

TimePoint LocalTime::NextAt(TimePoint time, int minute) {
    std::tm local = Local(time);
    local.tm_hour = minute / 60;
    local.tm_min = minute % 60;
    local.tm_sec = 0;
    TimePoint next = Instant(local);
    // An exact hit counts as past: asked at 09:00:00 for 540, it gives tomorrow's 09:00.
    if (next <= time) {
        ++local.tm_mday;
        next = Instant(local);
    }
    return next;
}
