#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/script/ScriptDriver.h"

// One run of the game: sets the machine up from the options, starts the first scene, runs
// frames (on the virtual clock, or in the window), and quits normally so progress is saved.
// The engine world it runs in is made before it and torn down after it.
class GameSession {
public:
    explicit GameSession(const Options& options);
    int Run();
    // For a host that owns the frame loop (the browser): Prepare once, then one frame per call,
    // paced by the host; false once the run has ended.
    bool Prepare();
    bool StepHostedFrame();

private:
    bool InstallPlatform();
    bool ConfigureAds();
    int RunFrames();
    int RunBench();
    int RunBenchNextLevel();
    int RunBenchEvents();
    int RunBenchUi();
    [[noreturn]] void RunBenchStart();
    int RunScript();
    int RunAutoplay();
    int ListNotifications();
    // Which clock a frame runs on: the virtual one (1/60 s, for scripts and the bench) or the
    // platform's (measured and paced in a window; the virtual one headless).
    enum class Clock { Virtual,
                       Platform };
    // The one frame loop: events, the engine's frame, drawing, and pacing unless the host paces.
    void Step(Clock clock, bool paced = true);
    void WaitForWorkers();
    void EndIfAsked(bool windowClosed);
    void QuitNormally();
    [[noreturn]] void Kill();
    Engine::ScriptDriver::Hooks ScriptHooks();
    std::string SaveScreenshot(const std::string& path); // why it was not saved, or empty

    const Options& _options;
    const std::chrono::steady_clock::time_point _made = std::chrono::steady_clock::now();
    bool _workersOutranTheWait = false;
};
