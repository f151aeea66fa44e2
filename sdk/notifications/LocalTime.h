#pragma once
#include <string>

#include "engine/time/WallClock.h"

// Fire times are kept as instants (UTC); people read them in the system's time zone, with its
// offset so the instant stays plain: "2026-03-29T09:00:00+02:00".
namespace LocalTime {
std::string Text(Engine::WallClock::TimePoint time);
} // namespace LocalTime
