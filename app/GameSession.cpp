#include "app/GameSession.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "app/AutoPlayer.h"
#include "app/ScriptCommands.h"
#include "engine/files/RegularFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/platform/Recorder.h"
#include "engine/loop/Runtime.h"
#include "engine/runtime/Workers.h"
#include "engine/scene/Scene.h"
#include "engine/script/DeviceCommands.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/DialogManager.h"
#include "shell/Popup.h"
#include "shell/dialogs/DialogLoad.h"
#include "sdk/EventLog.h"
#include "sdk/firebase/RemoteConfig.h"
#include "sdk/notifications/DeviceNotifications.h"
#include "sdk/ads/DemoAdService.h"
#include "services/AnalyticsDelivery.h"
#include "shell/GameSettings.h"
#include "puzzle/LevelController.h"
#include "puzzle/PlayController.h"
#include "puzzle/progress/Consent.h"
#include "puzzle/progress/Preference.h"
#include "shell/GameController.h"
#include "shell/stages/GameScenes.h"
#include "puzzle/GameSolving.h"
#include "puzzle/BoardCoach.h"
#include "services/AnalyticsController.h"

namespace {
void OnStopSignal(int) { Engine::Runtime::RequestQuit(); }

constexpr float VIRTUAL_FRAME = Engine::HeadlessPlatform::FRAME_SECONDS;
// Past every job's own limit (a fetch gives up within 20 s), so only a job that hangs meets it.
constexpr std::chrono::seconds WORKER_WAIT_BOUND{30};

// Thrown once the run has quit normally on a closed window or a signal, so the stack unwinds
// and the engine world is torn down before main returns.
struct RunEnded {};
constexpr double MAX_LEVELS_PER_COMMAND = 10000;

// An executable at /opt/game/bin/tintrove looks for /opt/game/share/tintrove/resources. If that
// directory is missing, or the link cannot be read, the path set at build time is used. The error
// code overloads keep a failed lookup from throwing.
std::filesystem::path ResourceRoot() {
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        auto installed = executable.parent_path().parent_path() / "share/tintrove/resources";
        if (std::filesystem::is_directory(installed, error)) return installed;
    }
    return TINTROVE_SOURCE_RESOURCES;
}

// Escape on the desktop: the back gesture closes the dialog on top, if one is open.
void CloseTopDialog() {
    DialogManager* dialogs = GameController::DialogManager.Get();
    if (!dialogs) return;
    const Popup* loading = dialogs->DialogLoad(); // shown from the start, so never made here
    Popup* top = nullptr;
    for (auto& dialog : dialogs->ListDialogs) {
        Popup* popup = dialog.Get();
        if (!popup || !popup->GetGameObject().ActiveSelf() || popup == loading) continue;
        if (!top || popup->GetGameObject().SiblingIndex() > top->GetGameObject().SiblingIndex()) top = popup;
    }
    if (top) top->Hide();
}
} // namespace

GameSession::GameSession(const Options& options) : _options(options) { Solver::InstallForGame(); }

std::string GameSession::SaveScreenshot(const std::string& path) { return Engine::Platform::Current().SaveScreenshot(path); }

bool GameSession::Prepare() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    if (_options.Seed) Engine::Random::Seed(*_options.Seed);
    Engine::Resources::SetRoot(ResourceRoot());
    Engine::PlayerPrefs::Open(_options.DataDir);
    EventLog::Open((_options.DataDir / "analytics.jsonl").string());
    AnalyticsDelivery::Settings analytics = GameSettings::Current().Analytics;
    if (_options.AnalyticsEndpoint) analytics.Endpoint = *_options.AnalyticsEndpoint;
    AnalyticsDelivery::Start(_options.DataDir, analytics);
    if (_options.AdsPersonalised) Consent::AnswerAds(*_options.AdsPersonalised);
    if (_options.UsageShared) Consent::AnswerUsage(*_options.UsageShared);

    if (!InstallPlatform()) return false;
    if (!ConfigureAds()) return false;
    Firebase::RemoteConfig::SetSource(_options.RemoteConfig.value_or(GameSettings::Current().RemoteConfigSource));
    if (_options.Level) Preference::Instance().DataGame.CurrentLevel = *_options.Level;
    RegisterGameScenes();
    return Engine::SceneManager::LoadScene("Load");
}

bool GameSession::ConfigureAds() {
    if (_options.AdsSettings.empty()) return true;
    std::string error;
    auto settings = DemoAds::Settings::FromJson(_options.AdsSettingsText, error);
    if (!settings) {
        std::fprintf(stderr, "tintrove: --ads-settings %s: %s\n", _options.AdsSettings.c_str(), error.c_str());
        return false;
    }
    DemoAds::Service::Configure(*settings);
    return true;
}

bool GameSession::InstallPlatform() {
    if (_options.Headless) {
        auto platform = std::make_unique<Engine::HeadlessPlatform>();
        platform->Screen = _options.Screen;
        platform->Safe = _options.SafeArea;
        platform->Offline = _options.Offline;
        platform->DrawsFrames = _options.BenchFrames > 0 || _options.BenchNextLevel > 0 || _options.BenchEvents > 0 ||
                                _options.BenchUi; // the benches time drawing too
        Engine::Platform::Install(std::move(platform));
        return true;
    }
    Engine::SdlPlatform::Options window;
    window.Width = static_cast<int>(_options.Window.x);
    window.Height = static_cast<int>(_options.Window.y);
    window.SafeArea = _options.SafeArea;
    window.Offline = _options.Offline;
    window.Mobile = _options.Mobile;
    auto platform = Engine::SdlPlatform::Create(window);
    if (!platform) return false;
    platform->SetOnBack([] { CloseTopDialog(); });
    Engine::Platform::Install(std::move(platform));
    // Headless runs (tests among them) keep deliveries inside the game.
    Notifications::Device::InstallDesktopNotifier(Notifications::DesktopNotifier::MakeSystem());
    return true;
}

void GameSession::Step(Clock clock, bool paced) {
    Engine::Platform& platform = Engine::Platform::Current();
    if (clock == Clock::Virtual || _options.Headless) WaitForWorkers();
    bool closed = !platform.PumpEvents();
    float measured = platform.FrameSeconds(); // read every frame, so a switch of clocks never sees a stale start
    Engine::Runtime::Frame(clock == Clock::Platform ? measured : VIRTUAL_FRAME);
    platform.Present();
    if (clock == Clock::Platform && paced) platform.WaitForNextFrame(Engine::Time::TargetFrameRate() > 0 ? Engine::Time::TargetFrameRate() : 60);
    EndIfAsked(closed);
}

// On the virtual clock, frames run far faster than real time, so work on the workers takes no
// game time: a frame starts once the jobs before it have ended and posted their completions. What
// a script sees then never depends on how the threads were scheduled. A job that outlasts the bound
// gets one error line, and from then on frames go on without waiting.
void GameSession::WaitForWorkers() {
    if (_workersOutranTheWait || Engine::Workers::WaitUntilIdle(WORKER_WAIT_BOUND)) return;
    _workersOutranTheWait = true;
    Engine::Diagnostics::Error("a worker job ran past " + std::to_string(WORKER_WAIT_BOUND.count()) +
                               " s; frames on the virtual clock no longer wait for the workers");
}

bool GameSession::StepHostedFrame() {
    try {
        Step(Clock::Platform, false);
        return true;
    } catch (const RunEnded&) {
        return false;
    }
}

void GameSession::EndIfAsked(bool windowClosed) {
    // Closing the window, SIGINT and SIGTERM end the run as a normal quit, whatever it was doing.
    if (!windowClosed && !Engine::Runtime::QuitRequested()) return;
    QuitNormally();
    throw RunEnded{};
}

void GameSession::QuitNormally() {
    if (!_options.Screenshot.empty())
        if (const std::string problem = SaveScreenshot(_options.Screenshot); !problem.empty())
            std::fprintf(stderr, "tintrove: --screenshot: %s\n", problem.c_str());
    Engine::Runtime::Quit();
    Engine::PlayerPrefs::Close();
    EventLog::Close();
}

void GameSession::Kill() {
    // Like a killed process: no quit hooks, nothing flushed beyond what was committed.
    std::fflush(stdout);
    // This skips exit handlers and static destructors. Output streams may not be flushed either,
    // hence the explicit flush of standard output.
    std::_Exit(0);
}

Engine::ScriptDriver::Hooks GameSession::ScriptHooks() {
    return {
        [this] { Step(Clock::Virtual); },
        [this](const std::string& path) { return SaveScreenshot(path); },
        [] { return Engine::Recorder::Report() + Engine::DeviceReport(); },
        [](const std::string& kind, const std::string& detail) { return Engine::Recorder::Count(kind, detail); },
        [](bool paused) { Engine::Runtime::Pause(paused); },
        [this] { QuitNormally(); },
        [this] { Kill(); },
    };
}

int GameSession::RunScript() {
    std::string error;
    Engine::ScriptDriver driver(ScriptHooks());
    Engine::AddDeviceCommands(driver);
    // play-level [COUNT]: wins the level on screen (and the next COUNT - 1) with the solver, through taps.
    driver.AddCommand("play-level", {[](const std::vector<std::string>& args) -> std::string {
                                         if (args.size() > 1) return "play-level takes at most a count";
                                         if (args.size() == 1 && !Engine::ParseScriptNumber(args[0], 1, MAX_LEVELS_PER_COMMAND, true))
                                             return "play-level takes a whole count from 1 to 10000";
                                         return "";
                                     },
                                     [this](const std::vector<std::string>& args) -> std::string {
                                         AutoPlayer player([this] { Step(Clock::Virtual); });
                                         int count = args.empty() ? 1 : static_cast<int>(*Engine::ParseScriptNumber(args[0], 1, MAX_LEVELS_PER_COMMAND, true));
                                         for (int i = 0; i < count; ++i) {
                                             AutoPlayer::LevelResult result = player.PlayLevel();
                                             if (!result.Won) return AutoPlayer::Describe(result);
                                         }
                                         return "";
                                     }});
    // skin N / theme N: choose a tube skin or a background theme, as the shop does when it closes.
    for (const char* name : {"skin", "theme"}) {
        bool isSkin = std::string(name) == "skin";
        driver.AddCommand(name, {[name](const std::vector<std::string>& args) -> std::string {
                                     if (args.size() != 1 || args[0].size() != 1 || args[0][0] < '0' || args[0][0] > '5')
                                         return std::string(name) + " takes an index from 0 to 5";
                                     return "";
                                 },
                                 [isSkin](const std::vector<std::string>& args) -> std::string {
                                     DataGame& data = Preference::Instance().DataGame;
                                     (isSkin ? data.DefaultTube : data.DefaultTheme) = args[0][0] - '0';
                                     if (auto* play = Engine::SceneManager::FindObjectOfType<PlayController>()) play->RefreshThemes();
                                     return "";
                                 }});
    }
    AddAppScriptCommands(driver);
    std::string text = _options.ScriptText;
    if (_options.Script == "-") {
        std::optional<std::string> input = Engine::ReadToEnd(0, Options::MAX_SCRIPT_BYTES, error);
        if (!input) {
            std::fprintf(stderr, "tintrove: the script on standard input %s\n", error.c_str());
            return 2;
        }
        text = std::move(*input);
    }
    auto commands = driver.Parse(text, error);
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
    // In the window the automatic player is a demo at real speed; headless it runs on the virtual clock.
    AutoPlayer player([this] { Step(Clock::Platform); },
                      {.UseHints = _options.UseHints, .RandomPourChance = _options.AutoplaySkill, .UndoChance = _options.AutoplayUndo, .QuitChance = _options.AutoplayQuit, .Seed = _options.Seed});
    int won = 0;
    double gameSeconds = 0;
    bool quit = false;
    for (int i = 0; i < _options.Autoplay; ++i) {
        AutoPlayer::LevelResult result = player.PlayLevel();
        std::printf("%s\n", AutoPlayer::Describe(result).c_str());
        std::fflush(stdout);
        gameSeconds += result.GameSeconds;
        quit = result.Quit;
        if (!result.Won) break;
        ++won;
    }
    std::printf("autoplay: won %d of %d levels in %.1f s of game time%s\n", won, _options.Autoplay, gameSeconds,
                quit ? "; the player quit the game" : "");
    QuitNormally();
    // Quitting is the player's choice, not a fault of the game.
    return won == _options.Autoplay || quit ? 0 : 1;
}

namespace {
double ThreadCpuMilliseconds() {
    // Time spent waiting or sleeping is not counted. A reading of 2 s and 500000 ns gives 2000.5
    // ms.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// What every bench mode reports of its frame times (at least one).
struct Spread {
    std::vector<double> Sorted;
    double Mean = 0;
    double Longest = 0;
    long LongestFrame = 0; // counted from 1, in the order timed
    double Median() const { return Percentile(50); }
    double Percentile(size_t percent) const { return Sorted[std::min(Sorted.size() - 1, Sorted.size() * percent / 100)]; }
};

Spread Summarise(const std::vector<double>& samples) {
    Spread spread{samples};
    std::sort(spread.Sorted.begin(), spread.Sorted.end());
    for (double sample : samples) spread.Mean += sample;
    spread.Mean /= double(samples.size());
    const auto longest = std::max_element(samples.begin(), samples.end());
    spread.Longest = *longest;
    spread.LongestFrame = static_cast<long>(longest - samples.begin()) + 1;
    return spread;
}

std::string Percentiles(const std::vector<double>& samples) {
    const Spread spread = Summarise(samples);
    char text[96];
    std::snprintf(text, sizeof text, "median %.3f ms, 95th percentile %.3f ms", spread.Median(), spread.Percentile(95));
    return text;
}
} // namespace

// Times frames of the scene being shown, with a pour running when the board allows one: the
// update (the engine's frame) and the drawing separately, in CPU time of this thread.
int GameSession::RunBench() {
    AutoPlayer player([this] { Step(Clock::Virtual); });
    if (!player.WaitForBoard() || !player.StartFirstPour()) std::fprintf(stderr, "tintrove: benchmarking without a pour\n");
    Engine::Platform& platform = Engine::Platform::Current();
    std::vector<double> update, draw, total;
    for (long i = 0; i < _options.BenchFrames; ++i) {
        platform.PumpEvents();
        double start = ThreadCpuMilliseconds();
        Engine::Runtime::Frame(VIRTUAL_FRAME);
        double updated = ThreadCpuMilliseconds();
        platform.Present();
        double drawn = ThreadCpuMilliseconds();
        update.push_back(updated - start);
        draw.push_back(drawn - updated);
        total.push_back(drawn - start);
    }
    Engine::Vector2 screen = platform.ScreenSize();
    std::printf("bench: %ld frames at %.0fx%.0f\n", _options.BenchFrames, screen.x, screen.y);
    std::printf("update: %s\ndraw:   %s\nframe:  %s\n", Percentiles(update).c_str(), Percentiles(draw).c_str(), Percentiles(total).c_str());
    QuitNormally();
    return 0;
}

// Wins the level before with the solver, then times every frame from the one that takes the tap on
// Next to the one that shows the new board, in CPU time of this thread (drawing included).
int GameSession::RunBenchNextLevel() {
    const int level = _options.BenchNextLevel;
    DataGame& data = Preference::Instance().DataGame;
    data.CurrentLevel = level - 1;
    std::vector<double> frames, updates;
    bool timing = false, shown = false;
    Engine::Platform& platform = Engine::Platform::Current();
    AutoPlayer player([&] {
        // The level moves on at the win; the Next tap is the frame that ends the won board.
        const auto* before = Engine::SceneManager::FindObjectOfType<PlayController>();
        const bool tapFrame = !timing && before && before->IsWon && data.CurrentLevel == level;
        WaitForWorkers();
        platform.PumpEvents();
        const double start = ThreadCpuMilliseconds();
        Engine::Runtime::Frame(VIRTUAL_FRAME);
        const double updated = ThreadCpuMilliseconds();
        platform.Present();
        const double spent = ThreadCpuMilliseconds() - start;
        EndIfAsked(false);
        auto* play = Engine::SceneManager::FindObjectOfType<PlayController>();
        timing = timing || (tapFrame && play && !play->IsWon);
        if (!timing || shown || !play) return;
        frames.push_back(spent);
        updates.push_back(updated - start);
        shown = !play->LevelController->IsLoading();
    });
    const AutoPlayer::LevelResult result = player.PlayLevel();
    if (!result.Won || !shown) {
        std::fprintf(stderr, "tintrove: the bench did not reach level %d's board: %s\n", level + 1, AutoPlayer::Describe(result).c_str());
        QuitNormally();
        return 1;
    }
    const Spread spread = Summarise(frames);
    std::printf("bench-next-level: level %d, %zu frames from the Next tap to its board\n", level, frames.size());
    std::printf("frames (ms):");
    for (double ms : frames) std::printf(" %.3f", ms);
    std::printf("\nof which update:");
    for (double ms : updates) std::printf(" %.3f", ms);
    std::printf("\n");
    std::printf("median %.3f ms, longest %.3f ms (frame %ld), longest/median %.2f\n", spread.Median(), spread.Longest, spread.LongestFrame,
                spread.Longest / spread.Median());
    QuitNormally();
    return 0;
}

namespace {
constexpr long EVENT_BLOCK_FRAMES = 10;
constexpr int EVENTS_PER_FRAME = 3; // what LogPlayEvents logs

double WallMilliseconds() { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void PrintComparison(const char* what, const std::vector<double>& with, const std::vector<double>& without) {
    const Spread a = Summarise(with), b = Summarise(without);
    std::printf("%s with events: median %.3f ms, mean %.3f ms, 99th percentile %.3f ms\n", what, a.Median(), a.Mean, a.Percentile(99));
    std::printf("%s without:     median %.3f ms, mean %.3f ms, 99th percentile %.3f ms\n", what, b.Median(), b.Mean, b.Percentile(99));
    std::printf("%s ratio: median %.3f, mean %.3f\n", what, a.Median() / b.Median(), a.Mean / b.Mean);
}

// A busy frame of real play: the undo, the hint and a level's stuck notice, one of each kind of
// parameter list, each to both analytics services and to the collector's queue.
void LogPlayEvents() {
    AnalyticsController& analytics = *GameController::AnalyticsController;
    analytics.LogEvent("undo");
    analytics.LogEvent(BoardCoach::HINT_EVENT);
    analytics.LogEvent(BoardCoach::STUCK_EVENT, "level", Preference::Instance().DataGame.CurrentLevel + 1);
}
} // namespace

// Plays levels with the solver and times every frame a pour animates in, in alternating blocks:
// one with usage events logged in the frame, one without, so the machine's noise falls on both.
// Wall time of the main thread, drawing included: a frame that waits on a file or a lock pays.
// The workers' jobs (the batches' posts) end between frames, as on the virtual clock.
int GameSession::RunBenchEvents() {
    if (!AnalyticsDelivery::Started() || !Consent::SharesUsage())
        std::fprintf(stderr, "tintrove: benchmarking events that go to no collector (needs --analytics-endpoint and --usage-data yes)\n");
    std::vector<double> with, without, updateWith, updateWithout;
    long block = 0, inBlock = 0;
    Engine::Platform& platform = Engine::Platform::Current();
    AutoPlayer player([&] {
        const auto* play = Engine::SceneManager::FindObjectOfType<PlayController>();
        const bool pouring = play && play->IsPour;
        const bool events = block % 2 == 0;
        WaitForWorkers();
        platform.PumpEvents();
        const double start = WallMilliseconds();
        if (pouring && events) LogPlayEvents();
        Engine::Runtime::Frame(VIRTUAL_FRAME);
        const double updated = WallMilliseconds();
        platform.Present();
        const double spent = WallMilliseconds() - start;
        EndIfAsked(false);
        if (!pouring) return;
        (events ? with : without).push_back(spent);
        (events ? updateWith : updateWithout).push_back(updated - start);
        if (++inBlock == EVENT_BLOCK_FRAMES) {
            inBlock = 0;
            ++block;
        }
    });
    while (long(without.size()) < _options.BenchEvents) {
        const AutoPlayer::LevelResult result = player.PlayLevel();
        if (!result.Won) {
            std::fprintf(stderr, "tintrove: the bench stopped: %s\n", AutoPlayer::Describe(result).c_str());
            QuitNormally();
            return 1;
        }
    }
    std::printf("bench-events: %zu pour frames with %d events each, %zu without, in alternating blocks of %ld\n", with.size(),
                EVENTS_PER_FRAME, without.size(), EVENT_BLOCK_FRAMES);
    PrintComparison("frame ", with, without);
    PrintComparison("update", updateWith, updateWithout);
    QuitNormally();
    return 0;
}

namespace {
// A new player's first minutes through the real hit test. `bench-step NAME` times the frames
// that follow as the step NAME; `bench-step` alone stops timing.
constexpr const char* UI_TOUR = R"(bench-step start
wait 1.2
bench-step win
tap PlayStage/Board/Rows/Row0/Bottle[0]
wait 0.3
tap PlayStage/Board/Rows/Row0/Bottle[1]
wait 4
expect PlayStage/WinPopup active true
bench-step next
tap PlayStage/WinPopup/ButtonNext
wait 1
bench-step options
tap PlayStage/Hud/TopBar/ButtonMenu
wait 1
expect GameController/DialogManager/Dialogs/DialogOption active true
bench-step settings
tap GameController/DialogManager/Dialogs/DialogOption/Group/ButtonSetting
wait 1
expect GameController/DialogManager/Dialogs/DialogSetting active true
bench-step
tap GameController/DialogManager/Dialogs/DialogSetting/Group/ButtonClose
wait 1
tap PlayStage/Hud/TopBar/ButtonMenu
wait 1
bench-step shop
tap GameController/DialogManager/Dialogs/DialogOption/Group/ButtonShop
wait 1
expect GameController/DialogManager/Dialogs/DialogShop active true
)";

constexpr double FRAME_BUDGET_MS = 1000.0 / 60;

struct TimedStep {
    std::string Name;
    std::vector<double> Frames; // ms of this thread's CPU, drawing included
};

void PrintStep(const TimedStep& step) {
    const Spread spread = Summarise(step.Frames);
    const auto slow = std::count_if(step.Frames.begin(), step.Frames.end(), [](double ms) { return ms > FRAME_BUDGET_MS; });
    std::printf("%-9s %3zu frames, median %.3f ms, longest %.3f ms (frame %ld), longest/median %.2f, over %.1f ms %ld\n",
                step.Name.c_str(), step.Frames.size(), spread.Median(), spread.Longest, spread.LongestFrame, spread.Longest / spread.Median(),
                FRAME_BUDGET_MS, static_cast<long>(slow));
}
} // namespace

// Plays the tour above, drawing every frame, and reports each step's longest frame against its median.
int GameSession::RunBenchUi() {
    std::vector<TimedStep> steps;
    bool timing = false;
    Engine::ScriptDriver::Hooks hooks = ScriptHooks();
    hooks.StepFrame = [&] {
        WaitForWorkers(); // the workers' time is not the frame's
        const double start = ThreadCpuMilliseconds();
        Step(Clock::Virtual);
        if (timing) steps.back().Frames.push_back(ThreadCpuMilliseconds() - start);
    };
    Engine::ScriptDriver driver(hooks);
    using Args = std::vector<std::string>;
    const auto beginStep = [&](const Args& args) {
        timing = !args.empty();
        if (timing) steps.push_back({args[0], {}});
    };
    driver.AddCommand("bench-step", Engine::ScriptDriver::Simple([](const Args& args) { return args.size() <= 1; },
                                                                 "bench-step takes at most a name", beginStep));
    std::string error;
    const auto commands = driver.Parse(UI_TOUR, error);
    if (!commands || driver.Run(*commands) != Engine::ScriptDriver::Status::Finished) {
        std::fprintf(stderr, "tintrove: the tour stopped (it needs a new player who answered the consent): %s%s\n", error.c_str(),
                     driver.Message().c_str());
        QuitNormally();
        return 1;
    }
    const Engine::Vector2 screen = Engine::Platform::Current().ScreenSize();
    std::printf("bench-ui: %.0fx%.0f, CPU time of the main thread per frame, drawing included\n", screen.x, screen.y);
    for (const TimedStep& step : steps) PrintStep(step);
    QuitNormally();
    return 0;
}

// The start-up, headless: to the end of the first frame. Then the run ends at once, as a killed
// game's would (the quit's saving is not start-up), so a whole-process timer sees the start alone.
void GameSession::RunBenchStart() {
    Step(Clock::Virtual);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _made).count();
    std::printf("bench-start: first frame done %.3f ms after the session began\n", ms);
    Kill();
}

int GameSession::RunFrames() {
    long frames = _options.Frames.value_or(-1);
    for (long i = 0; frames < 0 || i < frames; ++i) Step(Clock::Platform);
    QuitNormally();
    return 0;
}

int GameSession::ListNotifications() {
    Engine::PlayerPrefs::Open(_options.DataDir);
    std::fputs(Notifications::Device::Describe().c_str(), stdout);
    Engine::PlayerPrefs::Close();
    return 0;
}

int GameSession::Run() {
    if (_options.ListNotifications) return ListNotifications();
    if (!_options.Headless && !Engine::SdlPlatform::DisplayAvailable()) {
        std::fprintf(stderr, "tintrove: no display to open a window on; run with --headless or under a display\n");
        return 2;
    }
    if (!Prepare()) return 2;
    try {
        if (!_options.Script.empty()) return RunScript();
        if (_options.Autoplay > 0) return RunAutoplay();
        if (_options.BenchFrames > 0) return RunBench();
        if (_options.BenchNextLevel > 0) return RunBenchNextLevel();
        if (_options.BenchEvents > 0) return RunBenchEvents();
        if (_options.BenchUi) return RunBenchUi();
        if (_options.BenchStart) RunBenchStart();
        return RunFrames();
    } catch (const RunEnded&) {
        return 0;
    }
}
