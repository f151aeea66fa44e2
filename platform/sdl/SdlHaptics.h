#pragma once
#include <SDL.h>

#include "engine/platform/Platform.h"

namespace Engine {

// Rumble on the first haptic device, if the machine has one, else the device's own vibration (a
// phone's browser); otherwise pulses only leave a line in the game's log.
class SdlHaptics {
public:
    SdlHaptics();
    ~SdlHaptics();
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Play(HapticPulse pulse);

private:
    SDL_Haptic* _device = nullptr;
};

} // namespace Engine
