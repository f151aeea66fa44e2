/*
 * Advances the current world's frame clock by one step.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

void Time::Advance(float unscaledSeconds) {
    Values& clock = Clock();
    // A 0.5 s stall counts as 0.1 s, in UnscaledTime too.
    clock.UnscaledDeltaTime = std::clamp(unscaledSeconds, 0.0f, MAX_DELTA_TIME);
    clock.DeltaTime = clock.UnscaledDeltaTime * clock.TimeScale;
    clock.Time += clock.DeltaTime;
    clock.UnscaledTime += clock.UnscaledDeltaTime;
    ++clock.FrameCount;
}

} // namespace Engine
