#pragma once
#include <cstdint>

namespace Engine {

// Frame clock. The runtime advances it once per frame: headless runs by a fixed 1/60 s step,
// the window by the measured frame time (capped so a stall does not jump animations).
class Time {
public:
    static float DeltaTime() { return _deltaTime; }
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    static double TimeSinceStart() { return _time; }
    static double UnscaledTimeSinceStart() { return _unscaledTime; }
    static uint64_t FrameCount() { return _frameCount; }
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    static constexpr float MAX_DELTA_TIME = 0.1f;
    static void Advance(float unscaledSeconds);
    static void Reset();

private:
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline float _timeScale = 1;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline uint64_t _frameCount = 0;
    static inline int _targetFrameRate = -1;
};

} // namespace Engine
