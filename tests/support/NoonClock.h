#pragma once
#include "engine/time/WallClock.h"
#include "sdk/notifications/LocalTime.h"

// Moves the wall clock to the next local noon, far from the packaged quiet hours, so a test of
// other rules sees its notifications at the times it asked for whatever the hour it runs at.
inline void MoveClockToLocalNoon() { Engine::WallClock::Set(LocalTime::NextAt(Engine::WallClock::Now(), 12 * 60)); }
