#pragma once
#include <cstdint>

#include "engine/runtime/World.h"

namespace Engine {

// Frame clock. The runtime advances it once per frame: headless runs by a fixed 1/60 s step,
// the window by the measured frame time (capped so a stall does not jump animations).
class Time {
public:
    static float DeltaTime() { return Clock().DeltaTime; }
    static float UnscaledDeltaTime() { return Clock().UnscaledDeltaTime; }
    static float TimeScale() { return Clock().TimeScale; }
    static void SetTimeScale(float scale) { Clock().TimeScale = scale < 0 ? 0 : scale; }
    static double TimeSinceStart() { return Clock().Time; }
    static double UnscaledTimeSinceStart() { return Clock().UnscaledTime; }
    static uint64_t FrameCount() { return Clock().FrameCount; }
    static int TargetFrameRate() { return Clock().TargetFrameRate; }
    static void SetTargetFrameRate(int fps) { Clock().TargetFrameRate = fps; }

    static constexpr float MAX_DELTA_TIME = 0.1f;
    static void Advance(float unscaledSeconds);

private:
    struct Values {
        static constexpr Teardown TEARDOWN = Teardown::Clocks;
        float DeltaTime = 0;
        float UnscaledDeltaTime = 0;
        float TimeScale = 1;
        double Time = 0;
        double UnscaledTime = 0;
        uint64_t FrameCount = 0;
        int TargetFrameRate = -1;
    };
    static Values& Clock() { return World::Current().Get<Values>(); }
};

} // namespace Engine
