#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"
#include "platform/sdl/FrameClock.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlInput.h"

namespace Engine {

// The desktop device (or the browser's page): a resizable, high-DPI aware window drawn with an SDL
// renderer, SDL_mixer sound, SDL haptics and the machine's network interfaces. Screen facts are in
// output pixels, which on a high-DPI screen are more than the window's size in points.
class SdlPlatform : public Platform {
public:
    struct Options {
        int Width = 540; // window size in points
        int Height = 960;
        std::optional<Rect> SafeArea; // pixels, origin bottom-left; the whole output when absent
        bool Offline = false;
        bool Mobile = false;               // a phone's or tablet's screen (a browser on a touch screen)
        std::shared_ptr<FrameClock> Clock; // SDL's when null
    };

    // Null, with one error line, when no window can be opened.
    static std::unique_ptr<SdlPlatform> Create(const Options& options);
    // Whether a window could be opened at all (a display is reachable).
    static bool DisplayAvailable();
    ~SdlPlatform() override;

    Vector2 ScreenSize() const override;
    Rect SafeArea() const override;
    bool IsMobile() const override { return _options.Mobile; }
    void SetScreenSize(Vector2 pixels) override;
    void SetSafeArea(std::optional<Rect> pixels) override { _options.SafeArea = pixels; }
    ScreenOrientation Orientation() const override;
    void SetNeverSleep(bool neverSleep) override;
    NetworkReachability Reachability() const override;
    void OpenURL(const std::string& url) override;
    void PlayHaptic(HapticPulse pulse) override;
    void PlayOneShot(const AudioClip& clip, float volume) override;
    void PlayLoop(const AudioClip& clip, float volume) override;
    void StopAudio() override;
    void SetAudioVolume(float volume) override;
    void SetAudioPaused(bool paused) override;

    bool PumpEvents() override;
    float FrameSeconds() override; // measured since the last call
    // Draws and shows the frame only when its picture changed or the window lost its pixels;
    // nothing while the window is minimised or hidden.
    void Present() override;
    // Sleeps what is left of the frame's budget (vsync may have spent it on a shown frame). A
    // minimised or hidden window steps at a low rate, waking for events.
    void WaitForNextFrame(int targetFps) override;
    std::string SaveScreenshot(const std::string& path) override;
    void PrepareToDraw(const GameObject& object) override { _renderer->Prepare(object); }

    void SetOnBack(std::function<void()> onBack) { _input.OnBack = std::move(onBack); }
    Engine::Renderer& Renderer() { return *_renderer; }
    SDL_Window* Window() { return _window; }
    long PresentedFrames() const { return _presentedFrames; }

private:
    SdlPlatform(SDL_Window* window, SDL_Renderer* renderer, const Options& options);
    bool Hidden() const;
    void WatchWindow(const SDL_Event& event);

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
    double _frameStart = 0;
    double _lastFrame = -1; // for FrameSeconds; negative before the first frame
    bool _exposed = false;  // the window's pixels must be shown again
    long _presentedFrames = 0;
};

} // namespace Engine
