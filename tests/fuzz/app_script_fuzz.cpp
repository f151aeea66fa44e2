// Scripts through the whole game, as `tintrove --headless --script` runs them: the game's own
// commands (play-level, skin, theme, the cheats, push-day, friend-info, login, ad-*,
// ironsource-module, consent) with the engine's, each input a new player on a new data directory
// who has answered the consent questions as the end-to-end scripts' players have (a script that
// starts with the line UNANSWERED meets the consent dialog instead). A run ends with the normal
// quit after FRAME_BUDGET frames; scripts with kill (which ends the process) or screenshot (which
// writes where it is told) are left out, as are those the game would refuse before running.
// Properties: a run never crashes and ends with a script's exit status (0, 1 or 2), and the
// progress it saved reads back whole, with nothing to repair.
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ScriptCommands.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/loop/Runtime.h"
#include "engine/runtime/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/script/DeviceCommands.h"
#include "engine/script/ScriptDriver.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/progress/DataGame.h"
#include "puzzle/progress/Preference.h"

namespace {
// Enough for the play stage to open (at about 60 frames) and a few pours on it; more would only
// make each input slower.
constexpr int FRAME_BUDGET = 600;
const std::string UNANSWERED = "# consent unanswered\n";

void Require(bool holds) {
    if (!holds) std::abort();
}

// Asks for the normal quit once the run has had its frames, as SIGTERM would.
class FrameBudget : public Engine::Component {
protected:
    void Update() override {
        if (++_frames == FRAME_BUDGET) Engine::Runtime::RequestQuit();
    }

private:
    int _frames = 0;
};

std::filesystem::path dataDir;

// Parses as the game would, with every command the game knows (its own three taking any
// arguments, so nothing the game runs is refused here); none when the game would refuse it too.
std::optional<std::vector<Engine::ScriptDriver::Command>> Commands(const std::string& text) {
    Engine::ScriptDriver driver(Engine::ScriptDriver::Hooks{}); // parsing calls none of them
    Engine::AddDeviceCommands(driver);
    for (const char* name : {"play-level", "skin", "theme"})
        driver.AddCommand(name, Engine::ScriptDriver::Simple([](const std::vector<std::string>&) { return true; }, "", [](const auto&) {}));
    AddAppScriptCommands(driver);
    std::string error;
    return driver.Parse(text, error);
}

int RunGame(const std::string& script) {
    Options options;
    options.Headless = true;
    options.DataDir = dataDir;
    options.DataDirNamed = true;
    options.Seed = 1;
    options.Script = "fuzz.script";
    options.ScriptText = script;
    if (script.rfind(UNANSWERED, 0) != 0) {
        options.AdsPersonalised = true;
        options.UsageShared = false;
    }
    struct sigaction interrupt {
    }, terminate{};
    sigaction(SIGINT, nullptr, &interrupt); // the run takes them over, as the game does
    sigaction(SIGTERM, nullptr, &terminate);
    FILE* const standardError = stderr;
    stderr = std::fopen("/dev/null", "w"); // the run's own lines only: the sanitizers write to the descriptor
    Require(stderr != nullptr);
    int status = 0;
    {
        Engine::World world;
        Engine::GameObject* budget = Engine::GameObject::Create("FuzzFrameBudget");
        Engine::SceneManager::DontDestroyOnLoad(budget);
        budget->AddComponent<FrameBudget>();
        GameSession session(options);
        status = session.Run();
    }
    std::fclose(stderr);
    stderr = standardError;
    sigaction(SIGINT, &interrupt, nullptr);
    sigaction(SIGTERM, &terminate, nullptr);
    return status;
}

// What a next run would read as the progress.
void RequireSavedProgressWhole() {
    Engine::World world;
    Engine::PlayerPrefs::Open(dataDir);
    const std::string saved = Engine::PlayerPrefs::GetString(Preference::DATA);
    Engine::PlayerPrefs::Close();
    if (saved.empty()) return; // quit before anything was saved
    std::string fault;
    std::vector<std::string> repairs;
    Require(DataGame::FromXml(saved, fault, repairs) && repairs.empty());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dataDir = std::filesystem::temp_directory_path() / ("tintrove-app-script-fuzz-" + std::to_string(getpid()));
    static const bool quiet = (Engine::Diagnostics::SetSink([](const std::string&) {}),
                               Engine::Debug::SetSink([](Engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    std::atexit([] { std::filesystem::remove_all(dataDir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    const auto commands = Commands(script);
    if (!commands) return -1;
    for (const auto& command : *commands)
        if (command.Name == "kill" || command.Name == "screenshot") return -1;
    std::filesystem::remove_all(dataDir);
    const int status = RunGame(script);
    Require(status == 0 || status == 1 || status == 2);
    RequireSavedProgressWhole();
    return 0;
}
