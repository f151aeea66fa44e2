/*
 * Advances the frame clock by one capped step: a 0.5 s stall counts as 0.1 s, and at half speed
 * adds 0.05 s of scaled time.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

void Time::Advance(float unscaledSeconds) {
    _unscaledDeltaTime = std::clamp(unscaledSeconds, 0.0f, MAX_DELTA_TIME);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _time += _deltaTime;
    _unscaledTime += _unscaledDeltaTime;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = 0;
    _timeScale = 1;
    _time = _unscaledTime = 0;
    _frameCount = 0;
    _targetFrameRate = -1;
}

} // namespace Engine
