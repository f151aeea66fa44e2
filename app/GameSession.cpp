#include "app/GameSession.h"

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/AutoPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sdk/EventLog.h"
#include "shell/GameScenes.h"

namespace {
volatile std::sig_atomic_t stopSignal = 0;
void OnStopSignal(int) { stopSignal = 1; }

constexpr float HEADLESS_FRAME = 1.0f / 60;

std::filesystem::path ResourceRoot() {
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        auto installed = executable.parent_path().parent_path() / "share/tintrove/resources";
        if (std::filesystem::is_directory(installed, error)) return installed;
    }
    return TINTROVE_SOURCE_RESOURCES;
}

Engine::HeadlessPlatform& Headless() { return static_cast<Engine::HeadlessPlatform&>(Engine::Platform::Current()); }

std::string Report(const Engine::HeadlessPlatform& platform) {
    std::ostringstream out;
    out << "platform records:\n";
    for (const auto& record : platform.Records)
        out << "  " << record.Time << " " << record.Kind << (record.Detail.empty() ? "" : " " + record.Detail) << "\n";
    return out.str();
}
} // namespace

bool GameSession::Prepare() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    if (_options.Seed) Engine::Random::Seed(*_options.Seed);
    Engine::Resources::SetRoot(ResourceRoot());
    Engine::PlayerPrefs::Open(_options.DataDir);
    EventLog::Open((_options.DataDir / "analytics.jsonl").string());

    auto platform = std::make_unique<Engine::HeadlessPlatform>();
    platform->Screen = _options.Screen;
    platform->Safe = _options.SafeArea.value_or(Engine::Rect{0, 0, _options.Screen.x, _options.Screen.y});
    platform->Offline = _options.Offline;
    Engine::Platform::Install(std::move(platform));

    RegisterGameScenes();
    return Engine::SceneManager::LoadScene("Load");
}

void GameSession::StepFrame() {
    Engine::Runtime::Frame(HEADLESS_FRAME);
    if (stopSignal) _quit = true;
}

void GameSession::QuitNormally() {
    Engine::Runtime::Quit();
    Engine::PlayerPrefs::Close();
    EventLog::Close();
}

void GameSession::Kill() {
    // Like a killed process: no quit hooks, nothing flushed beyond what was committed.
    std::fflush(stdout);
    std::_Exit(0);
}

std::optional<std::string> GameSession::ReadScript(std::string& error) const {
    std::ostringstream text;
    if (_options.Script == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream in(_options.Script);
    if (!in) {
        error = "cannot read the script " + _options.Script;
        return std::nullopt;
    }
    text << in.rdbuf();
    return text.str();
}

Engine::ScriptDriver::Hooks GameSession::ScriptHooks() {
    return {
        [this] { StepFrame(); },
        [](const std::string&) { return false; },
        [] { return Report(Headless()); },
        [](const std::string& kind, const std::string& detail) { return Headless().Count(kind, detail); },
        [](bool paused) { Engine::Runtime::Pause(paused); },
        [this] { QuitNormally(); },
        [this] { Kill(); },
    };
}

int GameSession::RunScript() {
    std::string error;
    auto text = ReadScript(error);
    if (!text) {
        std::fprintf(stderr, "tintrove: %s\n", error.c_str());
        return 2;
    }
    Engine::ScriptDriver driver(ScriptHooks());
    // play-level [COUNT]: wins the level on screen (and the next COUNT - 1) with the solver, through taps.
    driver.AddCommand("play-level", {[](const std::vector<std::string>& args) -> std::string {
                                         if (args.size() > 1) return "play-level takes at most a count";
                                         if (args.size() == 1 && std::atoi(args[0].c_str()) < 1) return "play-level needs a count of 1 or more";
                                         return "";
                                     },
                                     [this](const std::vector<std::string>& args) -> std::string {
                                         AutoPlayer player([this] { StepFrame(); });
                                         int count = args.empty() ? 1 : std::atoi(args[0].c_str());
                                         for (int i = 0; i < count; ++i) {
                                             AutoPlayer::LevelResult result = player.PlayLevel();
                                             if (!result.Won) return AutoPlayer::Describe(result);
                                         }
                                         return "";
                                     }});
    auto commands = driver.Parse(*text, error);
    if (!commands) {
        std::fprintf(stderr, "tintrove: %s: %s\n", _options.Script.c_str(), error.c_str());
        return 2;
    }
    auto status = driver.Run(*commands);
    if (status == Engine::ScriptDriver::Status::ExpectationFailed) {
        std::fprintf(stderr, "tintrove: %s: %s\n", _options.Script.c_str(), driver.Message().c_str());
        QuitNormally();
        return 1;
    }
    if (status == Engine::ScriptDriver::Status::Finished) QuitNormally();
    return 0;
}

int GameSession::RunAutoplay() {
    AutoPlayer player([this] { StepFrame(); });
    int won = 0;
    double gameSeconds = 0;
    for (int i = 0; i < _options.Autoplay && !_quit; ++i) {
        AutoPlayer::LevelResult result = player.PlayLevel();
        std::printf("%s\n", AutoPlayer::Describe(result).c_str());
        std::fflush(stdout);
        gameSeconds += result.GameSeconds;
        if (!result.Won) break;
        ++won;
    }
    std::printf("autoplay: won %d of %d levels in %.1f s of game time\n", won, _options.Autoplay, gameSeconds);
    QuitNormally();
    return won == _options.Autoplay ? 0 : 1;
}

int GameSession::RunHeadless() {
    if (!_options.Script.empty()) return RunScript();
    if (_options.Autoplay > 0) return RunAutoplay();
    long frames = _options.Frames.value_or(-1);
    for (long i = 0; (frames < 0 || i < frames) && !_quit; ++i) StepFrame();
    QuitNormally();
    return 0;
}

int GameSession::Run() {
    if (!_options.Headless) {
        std::fprintf(stderr, "tintrove: the window is not available in this build yet; run with --headless\n");
        return 2;
    }
    if (!Prepare()) return 2;
    return RunHeadless();
}
