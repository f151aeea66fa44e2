#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace Engine {

struct AudioClip;
class GameObject;

enum class NetworkReachability { NotReachable,
                                 ReachableViaCarrierDataNetwork,
                                 ReachableViaLocalAreaNetwork };
enum class ScreenOrientation { Portrait,
                               PortraitUpsideDown,
                               LandscapeLeft,
                               LandscapeRight };
enum class HapticPulse { Medium,
                         Heavy };

// What the game needs from the device, and the frame it runs in. The desktop runtime implements
// it on SDL2; the headless one runs on a virtual clock and records what it is asked (through the
// Recorder) so that tests can check it.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Vector2 ScreenSize() const = 0; // pixels; changes while running (a resize)
    virtual Rect SafeArea() const = 0;      // pixels, origin bottom-left
    virtual bool IsMobile() const = 0;      // a phone or tablet rather than a desktop
    // Scripts and tests change the screen: a window is resized; headless takes the size as it is.
    // A set safe area stays until it is cleared with nullopt (the whole screen).
    virtual void SetScreenSize(Vector2 pixels) = 0;
    virtual void SetSafeArea(std::optional<Rect> pixels) = 0;
    virtual ScreenOrientation Orientation() const = 0;
    virtual void SetNeverSleep(bool neverSleep) = 0;
    virtual NetworkReachability Reachability() const = 0;
    virtual void OpenURL(const std::string& url) = 0;
    virtual void PlayHaptic(HapticPulse pulse) = 0;

    // One output channel: one-shots mix over what plays; Stop cuts everything at once. While
    // paused, what plays holds where it is and what starts waits, all going on when resumed.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    virtual void PlayLoop(const AudioClip& clip, float volume) = 0;
    virtual void StopAudio() = 0;
    virtual void SetAudioVolume(float volume) = 0;
    virtual void SetAudioPaused(bool paused) = 0;

    // The frame: queue input and pause changes (false once the window was closed), the length of
    // the frame to run (headless: the virtual 1/60 s), draw and show it, sleep away what is left
    // of the frame's budget.
    virtual bool PumpEvents() = 0;
    virtual float FrameSeconds() = 0;
    virtual void Present() = 0;
    virtual void WaitForNextFrame(int targetFps) = 0;
    // Draws the canvases into a PNG without showing them; returns why it could not, or empty.
    virtual std::string SaveScreenshot(const std::string& path) = 0;
    // Makes now what drawing the object's tree takes (its pictures and labels at their size on
    // screen), shown or not, so that the frame that first shows it is not slowed by them. Kept
    // while asked again at least every few seconds.
    virtual void PrepareToDraw(const GameObject& object) = 0;

    // The platform of the current world.
    static Platform& Current();
    static void Install(std::unique_ptr<Platform> platform);
    static bool IsInstalled();
};

} // namespace Engine
