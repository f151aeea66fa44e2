#pragma once
#include <memory>

namespace Engine {

// The time the window's frames are measured and paced by. The desktop uses SDL's counter and
// sleeps; tests give one they move themselves, so long stretches of real time take none.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double Seconds() = 0; // steady, from any start
    // Sleeps about `seconds`; with `untilEvent` a window or input event ends it early.
    virtual void Sleep(double seconds, bool untilEvent) = 0;

    static std::unique_ptr<FrameClock> Sdl();
};

} // namespace Engine
