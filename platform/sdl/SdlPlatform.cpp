/*
 * Runs the desktop window, its renderer, sound, haptics and input behind the Platform interface.
 * Create brings up SDL, the window and the renderer in that order and hands them to the private
 * constructor, so an existing object has all three. A frame is then driven from outside:
 * PumpEvents feeds the input, Present draws and shows, and WaitForNextFrame sleeps off the
 * remaining time measured from _frameStart.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/resources/AudioClip.h"
#include "platform/sdl/NetworkProbe.h"

namespace Engine {
namespace {
constexpr int DEFAULT_FPS = 60;

void InitOptional(Uint32 subsystem) { SDL_InitSubSystem(subsystem); } // each may be missing on a desktop

// SDL falls back to its invisible drivers when no display answers; those count only when asked for.
bool ShowsOnADisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver) return false;
    bool invisible = SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
    // A driver variable that is set but empty does not count as a request.
    return !invisible || (requested && *requested);
}
} // namespace

// SDL counts subsystem starts, so the matching quit undoes this probe without closing video that
// was already running.
bool SdlPlatform::DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    bool shows = ShowsOnADisplay();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shows;
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const Options& options) {
    bool initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!initialised || !ShowsOnADisplay()) {
        Diagnostics::Error(std::string("cannot open a window: ") + (initialised ? "no display" : SDL_GetError()));
        // The failure paths shut SDL down by hand, because the _session member that normally does
        // it exists only once the object is built.
        SDL_Quit();
        return nullptr;
    }
    // Sound and haptics must be started before the object is built: the constructors of SdlAudio
    // and SdlHaptics check SDL_WasInit and stay silent otherwise.
    InitOptional(SDL_INIT_AUDIO);
    InitOptional(SDL_INIT_HAPTIC);
    InitOptional(SDL_INIT_GAMECONTROLLER);
    SDL_Window* window = SDL_CreateWindow("Tintrove", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                                          options.Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Diagnostics::Error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the software one is tried, which is requested without vsync,
    // so pacing then rests on WaitForNextFrame.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Diagnostics::Error(std::string("cannot draw into the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    // Plain new is needed since std::make_unique cannot reach the private constructor.
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(window, renderer, options));
}

SdlPlatform::SdlPlatform(SDL_Window* window, SDL_Renderer* renderer, const Options& options)
    : _window(window), _sdlRenderer(renderer), _options(options), _renderer(std::make_unique<Engine::Renderer>(renderer)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) Diagnostics::Info(std::string("drawing with the ") + info.name + " renderer");
    _frameStart = SDL_GetPerformanceCounter();
}

// Goes from dependent to owner: textures, renderer, window. The members follow in reverse order of
// declaration, so the mixer and the haptic device close before _session quits SDL.
SdlPlatform::~SdlPlatform() {
    _renderer.reset(); // its textures belong to the SDL renderer
    SDL_DestroyRenderer(_sdlRenderer);
    SDL_DestroyWindow(_window);
    SDL_EnableScreenSaver();
}

Vector2 SdlPlatform::ScreenSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &width, &height);
    return {float(width), float(height)};
}

Rect SdlPlatform::SafeArea() const {
    if (_options.SafeArea) return *_options.SafeArea;
    Vector2 size = ScreenSize();
    return {0, 0, size.x, size.y};
}

ScreenOrientation SdlPlatform::Orientation() const {
    Vector2 size = ScreenSize();
    // A square output counts as portrait.
    return size.x > size.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void SdlPlatform::SetNeverSleep(bool neverSleep) {
    if (neverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

NetworkReachability SdlPlatform::Reachability() const {
    // The Offline option is tested first and wins whatever HasLocalNetwork would find.
    if (_options.Offline || !HasLocalNetwork()) return NetworkReachability::NotReachable;
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

void SdlPlatform::OpenURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0) {
        Diagnostics::Error("not opening '" + url + "': only https:// addresses are opened");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Diagnostics::Error("cannot open " + url + ": " + SDL_GetError());
}

void SdlPlatform::PlayHaptic(HapticPulse pulse) { _haptics.Play(pulse); }
void SdlPlatform::PlayOneShot(const AudioClip& clip, float volume) { _audio.PlayOneShot(clip.FilePath, volume); }
void SdlPlatform::PlayLoop(const AudioClip& clip, float volume) { _audio.PlayLoop(clip.FilePath, volume); }
void SdlPlatform::StopAudio() { _audio.Stop(); }
void SdlPlatform::SetAudioVolume(float volume) { _audio.SetVolume(volume); }

bool SdlPlatform::PumpEvents() {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    Vector2 window{float(windowWidth), float(windowHeight)};
    Vector2 output = ScreenSize();
    // Once false it stays false, yet Handle still runs for the events left in the queue.
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) running = _input.Handle(event, window, output) && running;
    return running;
}

void SdlPlatform::Present() {
    _renderer->Draw();
    SDL_RenderPresent(_sdlRenderer);
}

bool SdlPlatform::SaveScreenshot(const std::string& path) {
    // The picture is read back before any present, because the back buffer's contents are not
    // defined afterwards.
    _renderer->Draw();
    Vector2 size = ScreenSize();
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_ARGB8888));
    // Each step runs only if the one before it worked, so the error logged below belongs to the
    // first failure.
    bool saved = shot && SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
                 IMG_SavePNG(shot.get(), path.c_str()) == 0;
    if (!saved) Diagnostics::Error("cannot save screenshot " + path + ": " + SDL_GetError());
    return saved;
}

void SdlPlatform::WaitForNextFrame(int targetFps) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // Budget in counter ticks; a target of zero or less means 60. At 1,000,000,000 ticks a second,
    // 60 fps gives 16,666,666; after 10,000,000 ticks of work the delay is 6 ms, rounded down.
    const Uint64 budget = frequency / Uint64(targetFps > 0 ? targetFps : DEFAULT_FPS);
    Uint64 elapsed = SDL_GetPerformanceCounter() - _frameStart;
    if (elapsed < budget) SDL_Delay(Uint32((budget - elapsed) * 1000 / frequency));
    // Restarted after the sleep, so a late frame does not shorten the next one's budget.
    _frameStart = SDL_GetPerformanceCounter();
}

} // namespace Engine
