#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace Engine {

struct AudioClip;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
enum class HapticPulse { Medium, Heavy };

// What the game needs from the device. The desktop runtime implements it on SDL2; the headless
// one records what it is asked so that tests can check it.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Vector2 ScreenSize() const = 0;  // pixels
    virtual Rect SafeArea() const = 0;       // pixels, origin bottom-left
    virtual ScreenOrientation Orientation() const = 0;
    virtual void SetNeverSleep(bool neverSleep) = 0;
    virtual NetworkReachability Reachability() const = 0;
    virtual void OpenURL(const std::string& url) = 0;
    virtual void PlayHaptic(HapticPulse pulse) = 0;

    // One output channel: one-shots mix over what plays; Stop cuts everything at once.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    virtual void PlayLoop(const AudioClip& clip, float volume) = 0;
    virtual void StopAudio() = 0;
    virtual void SetAudioVolume(float volume) = 0;

    static Platform& Current();
    static void Install(std::unique_ptr<Platform> platform);
    static bool IsInstalled();
};

} // namespace Engine
