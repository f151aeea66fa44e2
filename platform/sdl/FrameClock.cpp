#include "platform/sdl/FrameClock.h"

#include <SDL.h>

namespace Engine {
namespace {
class SdlFrameClock : public FrameClock {
public:
    double Seconds() override { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }
    void Sleep(double seconds, bool untilEvent) override {
        int milliseconds = int(seconds * 1000);
        if (milliseconds <= 0) return;
        // A null event leaves it queued for the next PumpEvents.
        if (untilEvent) SDL_WaitEventTimeout(nullptr, milliseconds);
        else SDL_Delay(Uint32(milliseconds));
    }
};
} // namespace

std::unique_ptr<FrameClock> FrameClock::Sdl() { return std::make_unique<SdlFrameClock>(); }

} // namespace Engine
