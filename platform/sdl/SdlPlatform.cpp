/*
 * Runs the game in an SDL window: it creates the window and renderer, feeds events to the input,
 * times frames, presents pictures and passes sound, haptics and links on. Create() starts SDL and
 * either returns a working platform or reports why not, shuts SDL down and returns null. In each
 * frame, PumpEvents() also notes window changes that Present() must act on, and WaitForNextFrame()
 * sleeps off what is left of the frame's time. Sound, haptic, link and never-sleep requests are
 * recorded before they are carried out.
 */
#include "platform/sdl/SdlPlatform.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/AudioClip.h"
#include "engine/platform/Recorder.h"
#include "engine/time/Time.h"
#include "platform/sdl/AlsaMessages.h"
#include "platform/sdl/NetworkProbe.h"
#include "platform/sdl/PngFile.h"

namespace Engine {
namespace {
constexpr int DEFAULT_FPS = 60;
// Short enough that the engine never cuts a frame, so frame-time counters keep up while unseen.
constexpr double HIDDEN_FRAME_SECONDS = Time::MAX_DELTA_TIME / 2;

void InitOptional(Uint32 subsystem) { SDL_InitSubSystem(subsystem); } // each may be missing on a desktop

// SDL falls back to its invisible drivers when no display answers; those count only when asked for.
bool ShowsOnADisplay() {
    // The driver is known only while the video subsystem is up, so both callers start it first.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver) return false;
    bool invisible = SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
    // With the dummy driver this is false when SDL_VIDEODRIVER is unset or empty, and true when it
    // holds a value.
    return !invisible || (requested && *requested);
}
} // namespace

bool SdlPlatform::DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    bool shows = ShowsOnADisplay();
    // SDL counts subsystem starts, so this undoes only the start above and leaves video running if
    // someone else had it up.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shows;
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const Options& options) {
    // Drops any older error, so that the text read below comes from this start.
    SDL_ClearError();
    bool initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!initialised || !ShowsOnADisplay()) {
        // When SDL fell back to an invisible driver, its error says why the real ones failed.
        std::string why = SDL_GetError();
        if (initialised) why = "no display (SDL chose the " + std::string(SDL_GetCurrentVideoDriver()) + " driver" +
                               (why.empty() ? "" : ": " + why) + ")";
        Diagnostics::Error("cannot open a window: " + why);
        SDL_Quit();
        return nullptr;
    }
    // Done before the audio subsystem starts; SdlAudio adds the last ALSA message to its own line
    // when the device will not open.
    HoldBackAlsaMessages();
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
    // Without an accelerated renderer with vsync, drawing falls back to the software one, and
    // WaitForNextFrame() alone paces the frames.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Diagnostics::Error(std::string("cannot draw into the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    // From here the platform owns the window and renderer; the failure paths above had to release
    // them by hand.
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(window, renderer, options));
}

SdlPlatform::SdlPlatform(SDL_Window* window, SDL_Renderer* renderer, const Options& options)
    : _window(window), _sdlRenderer(renderer), _options(options), _renderer(std::make_unique<Engine::Renderer>(renderer)) {
    if (!_options.Clock) _options.Clock = FrameClock::Sdl();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) Diagnostics::Info(std::string("drawing with the ") + info.name + " renderer");
    _frameStart = _options.Clock->Seconds();
}

SdlPlatform::~SdlPlatform() {
    _renderer.reset(); // its textures belong to the SDL renderer
    SDL_DestroyRenderer(_sdlRenderer);
    SDL_DestroyWindow(_window);
    // Undoes a SetNeverSleep(true) still in force.
    SDL_EnableScreenSaver();
}

Vector2 SdlPlatform::ScreenSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &width, &height);
    return {float(width), float(height)};
}

Rect SdlPlatform::SafeArea() const {
    // A safe area given in the options replaces the default, which is the whole screen.
    if (_options.SafeArea) return *_options.SafeArea;
    Vector2 size = ScreenSize();
    return {0, 0, size.x, size.y};
}

void SdlPlatform::SetScreenSize(Vector2 pixels) {
    // The window is sized in points; a high-DPI output has more pixels than points.
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    Vector2 output = ScreenSize();
    // Pixels per point: an output 800 wide on a window 400 wide gives 2, so a request for 1080
    // pixels asks for 540 points. Adding 0.5 rounds to the nearest point, and a zero size falls
    // back to 1.
    float scale = output.x > 0 && windowWidth > 0 ? output.x / float(windowWidth) : 1.0f;
    SDL_SetWindowSize(_window, int(pixels.x / scale + 0.5f), int(pixels.y / scale + 0.5f));
    // The display applies it a little later; wait (bounded) so the next frame reads the new size.
    constexpr int TRIES = 100, PAUSE_MS = 10;
    // Gives up after 100 waits of 10 ms, about a second. Pumping only gathers events into SDL's
    // queue, so they are still there for PumpEvents() to handle.
    for (int i = 0; i < TRIES && ScreenSize() != pixels; ++i) {
        SDL_PumpEvents();
        if (ScreenSize() != pixels) SDL_Delay(PAUSE_MS);
    }
    if (ScreenSize() != pixels) Diagnostics::Error("the window did not take the size asked for");
}

ScreenOrientation SdlPlatform::Orientation() const {
    Vector2 size = ScreenSize();
    // A square screen counts as portrait.
    return size.x > size.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void SdlPlatform::SetNeverSleep(bool neverSleep) {
    Recorder::Add("never-sleep", neverSleep ? "true" : "false");
    if (neverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

NetworkReachability SdlPlatform::Reachability() const {
    // The Offline option is tested first, so the network is not probed when it is set.
    if (_options.Offline || !HasLocalNetwork()) return NetworkReachability::NotReachable;
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

void SdlPlatform::OpenURL(const std::string& url) {
    Recorder::Add("open-url", url);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. It is case-sensitive, and a refused address has already been recorded above.
    if (url.rfind("https://", 0) != 0) {
        Diagnostics::Error("not opening '" + url + "': only https:// addresses are opened");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Diagnostics::Error("cannot open " + url + ": " + SDL_GetError());
}

void SdlPlatform::PlayHaptic(HapticPulse pulse) {
    Recorder::Add("haptic", pulse == HapticPulse::Heavy ? "heavy" : "medium");
    _haptics.Play(pulse);
}
void SdlPlatform::PlayOneShot(const AudioClip& clip, float volume) {
    // The record names the clip by Path, while the sound is loaded from FilePath. It is made even
    // when there is no audio device.
    Recorder::Add("sound", clip.Path);
    _audio.PlayOneShot(clip.FilePath, volume);
}
void SdlPlatform::PlayLoop(const AudioClip& clip, float volume) {
    Recorder::Add("loop", clip.Path);
    _audio.PlayLoop(clip.FilePath, volume);
}
void SdlPlatform::StopAudio() {
    Recorder::Add("stop");
    _audio.Stop();
}
void SdlPlatform::SetAudioVolume(float volume) {
    Recorder::Add("volume", std::to_string(volume));
    _audio.SetVolume(volume);
}
void SdlPlatform::SetAudioPaused(bool paused) {
    Recorder::Add("audio-paused", paused ? "true" : "false");
    _audio.SetPaused(paused);
}

bool SdlPlatform::PumpEvents() {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    Vector2 window{float(windowWidth), float(windowHeight)};
    // Both sizes are read once, so every event of this batch is scaled alike.
    Vector2 output = ScreenSize();
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        WatchWindow(event);
        // Handle() stands before `running` so that it is still called after a quit: the rest of
        // the queue is handled, and false sticks.
        running = _input.Handle(event, window, output) && running;
    }
    return running;
}

// A size change or lost targets force a full redraw, while an exposed window only needs presenting
// again, which _exposed asks of Present().
void SdlPlatform::WatchWindow(const SDL_Event& event) {
    // Lost targets, and a resized window's new surface (where a software renderer draws), hold
    // nothing of the last picture.
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        _renderer->Invalidate();
    else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) _exposed = true;
}

bool SdlPlatform::Hidden() const { return SDL_GetWindowFlags(_window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED); }

float SdlPlatform::FrameSeconds() {
    double now = _options.Clock->Seconds();
    double last = std::exchange(_lastFrame, now);
    // A negative _lastFrame means there is no earlier frame to measure from, so the first one
    // counts as 1/60 s.
    if (last < 0) return 1.0f / DEFAULT_FPS;
    return float(now - last);
}

void SdlPlatform::Present() {
    if (Hidden()) return; // the picture is compared with the last one shown once the window is back
    // Record() comes first in the test because it must run even for an exposed window: Render()
    // makes the frame it records. An unchanged picture is neither drawn nor presented.
    if (!_renderer->Record() && !_exposed) return;
    _renderer->Render();
    SDL_RenderPresent(_sdlRenderer);
    // Cleared only after presenting, so an exposure noted while the window is hidden still takes
    // effect when it returns.
    _exposed = false;
    ++_presentedFrames;
}

std::string SdlPlatform::SaveScreenshot(const std::string& path) {
    // Draws without presenting, since a back buffer's pixels can no longer be relied on after a
    // present.
    _renderer->Draw();
    Vector2 size = ScreenSize();
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot || SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
        return "cannot read the window's pixels for " + path + ": " + SDL_GetError();
    return SavePngFile(*shot, path);
}

void SdlPlatform::WaitForNextFrame(int targetFps) {
    const bool hidden = Hidden();
    // A target of 30 gives 33.3 ms; zero or less falls back to 60, or 16.7 ms. A hidden window
    // ignores the target.
    const double budget = hidden ? HIDDEN_FRAME_SECONDS : 1.0 / (targetFps > 0 ? targetFps : DEFAULT_FPS);
    const double elapsed = _options.Clock->Seconds() - _frameStart;
    if (elapsed < budget) _options.Clock->Sleep(budget - elapsed, hidden);
    // Read again after the sleep, so a late frame is not made up for: after one of 20 ms at 60
    // fps, the next still gets its full 16.7 ms.
    _frameStart = _options.Clock->Seconds();
}

} // namespace Engine
