#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/script/ScriptDriver.h"

namespace Engine {
class Offscreen;
class Renderer;
class SdlPlatform;
} // namespace Engine

// One run of the game: sets the machine up from the options, starts the first scene, runs
// frames (on the virtual clock, or in the window), and quits normally so progress is saved.
class GameSession {
public:
    explicit GameSession(const Options& options);
    ~GameSession();
    int Run();

private:
    bool Prepare();
    bool InstallPlatform();
    int RunFrames();
    int RunBench();
    int RunScript();
    int RunAutoplay();
    // One frame of the virtual clock (1/60 s), drawn to the window when there is one.
    void StepFrame();
    // One frame of the real clock, drawn and paced to the target frame rate.
    void StepRealFrame();
    bool Draw(); // false when there is nothing to draw on
    void EndIfAsked(bool windowClosed);
    void QuitNormally();
    [[noreturn]] void Kill();
    std::optional<std::string> ReadScript(std::string& error) const;
    Engine::ScriptDriver::Hooks ScriptHooks();
    // Draws the current frame without a display and saves it as PNG.
    bool SaveHeadlessScreenshot(const std::string& path);

    const Options& _options;
    std::optional<std::chrono::steady_clock::time_point> _lastFrame;
    Engine::SdlPlatform* _window = nullptr; // the installed platform when running in a window
    std::unique_ptr<Engine::Offscreen> _offscreen;
    std::unique_ptr<Engine::Renderer> _offscreenRenderer;
};
