/*
 * Opens the first haptic device at construction and plays each pulse by the first means that
 * works: that device, then Vibrate(), then just a log line.
 */
#include "platform/sdl/SdlHaptics.h"

#include "engine/core/Log.h"
#include "platform/sdl/Vibration.h"

namespace Engine {
namespace {
struct Rumble {
    float Strength;
    Uint32 Milliseconds;
};
constexpr Rumble MEDIUM{0.5f, 30};
constexpr Rumble HEAVY{1.0f, 60};
} // namespace

SdlHaptics::SdlHaptics() {
    if (!(SDL_WasInit(SDL_INIT_HAPTIC) & SDL_INIT_HAPTIC) || SDL_NumHaptics() <= 0) return;
    _device = SDL_HapticOpen(0);
    // A device that cannot rumble is closed at once, so a non-null _device is ready for Play().
    if (_device && SDL_HapticRumbleInit(_device) != 0) {
        SDL_HapticClose(_device);
        _device = nullptr;
    }
}

SdlHaptics::~SdlHaptics() {
    if (_device) SDL_HapticClose(_device);
}

void SdlHaptics::Play(HapticPulse pulse) {
    // Any pulse other than Heavy plays as medium: half strength for 30 ms.
    const Rumble& rumble = pulse == HapticPulse::Heavy ? HEAVY : MEDIUM;
    if (_device && SDL_HapticRumblePlay(_device, rumble.Strength, rumble.Milliseconds) == 0) return;
    if (Vibrate(int(rumble.Milliseconds))) return;
    Debug::Log(std::string("haptic pulse (") + (pulse == HapticPulse::Heavy ? "heavy" : "medium") + ") with no haptic device");
}

} // namespace Engine
