#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlInput.h"

namespace Engine {

// The desktop device: a resizable, high-DPI aware window drawn with an SDL renderer, SDL_mixer
// sound, SDL haptics and the machine's network interfaces. Screen facts are in output pixels,
// which on a high-DPI screen are more than the window's size in points.
class SdlPlatform : public Platform {
public:
    struct Options {
        int Width = 540; // window size in points
        int Height = 960;
        std::optional<Rect> SafeArea; // pixels, origin bottom-left; the whole output when absent
        bool Offline = false;
    };

    // Null, with one error line, when no window can be opened.
    static std::unique_ptr<SdlPlatform> Create(const Options& options);
    // Whether a window could be opened at all (a display is reachable).
    static bool DisplayAvailable();
    ~SdlPlatform() override;

    Vector2 ScreenSize() const override;
    Rect SafeArea() const override;
    ScreenOrientation Orientation() const override;
    void SetNeverSleep(bool neverSleep) override;
    NetworkReachability Reachability() const override;
    void OpenURL(const std::string& url) override;
    void PlayHaptic(HapticPulse pulse) override;
    void PlayOneShot(const AudioClip& clip, float volume) override;
    void PlayLoop(const AudioClip& clip, float volume) override;
    void StopAudio() override;
    void SetAudioVolume(float volume) override;

    // Queues input and pause changes; false once the window was closed.
    bool PumpEvents();
    // Draws the canvases and shows them.
    void Present();
    // Draws the canvases and writes them as a PNG, without showing them.
    bool SaveScreenshot(const std::string& path);
    // Sleeps away what is left of this frame's budget, unless vsync already waited for it.
    void WaitForNextFrame(int targetFps);

    void SetOnBack(std::function<void()> onBack) { _input.OnBack = std::move(onBack); }
    Engine::Renderer& Renderer() { return *_renderer; }

private:
    SdlPlatform(SDL_Window* window, SDL_Renderer* renderer, const Options& options);

    struct Session { // SDL itself, shut down after everything below
        ~Session() { SDL_Quit(); }
    } _session;
    SDL_Window* _window;
    SDL_Renderer* _sdlRenderer;
    Options _options;
    std::unique_ptr<Engine::Renderer> _renderer;
    SdlAudio _audio;
    SdlHaptics _haptics;
    SdlInput _input;
    Uint64 _frameStart = 0;
};

} // namespace Engine
