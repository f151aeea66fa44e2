#pragma once
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/script/ScriptDriver.h"

// One run of the game: sets the machine up from the options, starts the first scene, runs
// frames (on the virtual clock, or in the window), and quits normally so progress is saved.
class GameSession {
public:
    explicit GameSession(const Options& options) : _options(options) {}
    int Run();

private:
    bool Prepare();
    int RunHeadless();
    int RunScript();
    int RunAutoplay();
    void StepFrame();
    void QuitNormally();
    [[noreturn]] void Kill();
    std::optional<std::string> ReadScript(std::string& error) const;
    Engine::ScriptDriver::Hooks ScriptHooks();

    const Options& _options;
    bool _quit = false;
};
