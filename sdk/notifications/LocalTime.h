#pragma once
#include <string>

#include "engine/time/WallClock.h"

// Fire times are kept as instants (UTC); people read them, and the reminder rules are reckoned, in
// the system's time zone.
namespace LocalTime {
// With its offset so the instant stays plain: "2026-03-29T09:00:00+02:00".
std::string Text(Engine::WallClock::TimePoint time);
// The same local time of day `days` calendar days later: a day across a daylight-saving change
// lasts 23 or 25 hours.
Engine::WallClock::TimePoint DaysLater(Engine::WallClock::TimePoint time, int days);
// Minutes since local midnight, 0 to 1439.
int MinuteOfDay(Engine::WallClock::TimePoint time);
// The first instant after `time` whose local time of day is `minute` (0 to 1439) on the minute.
Engine::WallClock::TimePoint NextAt(Engine::WallClock::TimePoint time, int minute);
} // namespace LocalTime
