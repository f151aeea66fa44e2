/*
 * Turns the command line into an Options value, or into an exit code when the run should not go
 * on. CLI11 splits the arguments first, leaving most numbers, sizes and sources as plain text,
 * which the helpers then read with their own ranges and messages. The first problem found ends the
 * parse with a message on standard error and code 2, and the Options may be partly filled by then.
 * Script and ad settings files are loaded here too, so a bad path is known before the game starts.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/files/RegularFile.h"
#include "puzzle/progress/DataGame.h"
#include "sdk/net/FetchSource.h"

namespace {
constexpr int MIN_SIZE = 16;
// Also bounds the numbers of --safe-area, in both directions from zero.
constexpr int MAX_SIZE = 16384;
constexpr long MAX_BENCH_FRAMES = 100000000;
constexpr int MAX_AUTOPLAY = 1000000;
constexpr int MAX_LEVEL = DataGame::MAX_LEVEL;
constexpr size_t MAX_ADS_SETTINGS_BYTES = size_t{1} << 20;

// The whole text as a number of T; no sign for unsigned T, no spaces, no exponent.
template <typename T>
bool ParseWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    // from_chars reads as far as the text fits and reports where it stopped, so "12px" gives 12
    // with stop at the p; asking for stop == end refuses it. A number too large for T comes back
    // as an error rather than wrapped.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

// Splits at the first x or X and reads each side as a whole number: "1080x1920" gives 1080 and
// 1920, while "1080x" fails on its empty height and "10x20x30" on the "20x30" left over. size is
// written only on success, so a default in it survives a refusal.
bool ParseSize(const std::string& text, Engine::Vector2& size) {
    const size_t x = text.find_first_of("xX");
    int width = 0, height = 0;
    if (x == std::string::npos || !ParseWhole(text.substr(0, x), width) || !ParseWhole(text.substr(x + 1), height))
        return false;
    if (width < MIN_SIZE || height < MIN_SIZE || width > MAX_SIZE || height > MAX_SIZE) return false;
    size = {float(width), float(height)};
    return true;
}

bool ParseRect(const std::string& text, Engine::Rect& rect) {
    float values[4];
    char extra = 0;
    // The trailing %c is there to catch leftovers: "0,0,100,200" converts four items and passes,
    // "0,0,100,200px" converts five and is refused.
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &values[0], &values[1], &values[2], &values[3], &extra) != 4) return false;
    // The range is tested in negated form so that nan, which %f accepts and which fails both
    // comparisons, is refused too.
    for (float value : values)
        if (!(value >= -MAX_SIZE && value <= MAX_SIZE)) return false;
    if (values[2] <= 0 || values[3] <= 0) return false;
    rect = {values[0], values[1], values[2], values[3]};
    return true;
}

// Reads a whole-number option given as text; the error names the option and its range.
template <typename T>
std::string ReadWhole(const char* option, const std::string& text, T low, T high, std::optional<T>& out) {
    T value{};
    // ParseWhole must come first: value is compared with the range only once it holds a number.
    // out stays untouched on a refusal.
    if (!ParseWhole(text, value) || value < low || value > high)
        return std::string(option) + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
               ", not '" + text + "'";
    out = value;
    return "";
}

// The files the run reads are read before it starts, and a screenshot's directory must exist.
std::string ReadPaths(Options& options) {
    std::string problem;
    std::optional<std::string> text;
    // Standard input is read by the run itself, once it holds the data directory.
    if (!options.Script.empty() && options.Script != "-")
        text = Engine::ReadRegularFile(options.Script, Options::MAX_SCRIPT_BYTES, problem);
    // The test is on problem, not text, because text is also empty when there is no script file to
    // read.
    if (!problem.empty()) return "--script takes a file of commands or -, and " + options.Script + " " + problem;
    options.ScriptText = text.value_or("");
    if (!options.AdsSettings.empty()) {
        text = Engine::ReadRegularFile(options.AdsSettings, MAX_ADS_SETTINGS_BYTES, problem);
        if (!text) return "--ads-settings takes a JSON file, and " + options.AdsSettings + " " + problem;
        options.AdsSettingsText = *text;
    }
    std::error_code error;
    if (!options.Screenshot.empty()) {
        // A bare name such as "shot.png" has an empty parent and means the current directory, so
        // there is nothing to check. With the error_code overload a failed lookup counts as no
        // directory instead of throwing.
        const std::filesystem::path parent = std::filesystem::path(options.Screenshot).parent_path();
        if (!parent.empty() && !std::filesystem::is_directory(parent, error))
            return "--screenshot takes a file in an existing directory, and '" + parent.string() + "' is not one";
    }
    return "";
}
} // namespace

std::filesystem::path Options::DefaultDataDir() {
    // A variable that is set but empty counts as not set. XDG_DATA_HOME wins, then HOME, so
    // HOME=/home/me alone gives /home/me/.local/share/tintrove; with neither, the path is relative
    // to the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tintrove";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/tintrove";
    return std::filesystem::path(".tintrove");
}

std::optional<int> Options::Parse(int argc, char** argv, Options& options) {
    CLI::App app{"Tintrove, a colour-sorting tube puzzle", "tintrove"};
    app.set_version_flag("--version", std::string("tintrove ") + TINTROVE_VERSION);
    // CLI11 keeps references to these strings and fills them during app.parse, so they must live
    // until then. As text, an option not given simply stays empty.
    std::string dataDir, screen, window, safeArea, seed, frames, benchFrames, benchNextLevel, benchEvents, autoplay, level;
    app.add_flag("--headless", options.Headless, "run without a window, on a virtual clock of 1/60 s a frame");
    app.add_option("--data-dir", dataDir, "where the progress and logs are kept (default $XDG_DATA_HOME/tintrove)");
    app.add_option("--seed", seed, "seed the random source, for repeatable runs (0 to 2^64-1)");
    app.add_option("--screen", screen, "simulated screen of a headless run, WxH pixels (default 1080x1920)");
    app.add_option("--window", window, "window size, WxH pixels (default 540x960)");
    app.add_option("--safe-area", safeArea, "safe area X,Y,W,H in pixels from the bottom-left");
    app.add_option("--frames", frames, "quit normally after N frames (0 to 2^31-1)");
    app.add_option("--script", options.Script, "play a script (one command a line; - for standard input)");
    app.add_option("--screenshot", options.Screenshot, "save a PNG of the last frame at exit");
    app.add_flag("--offline", options.Offline, "report the network as not reachable");
    app.add_option("--ads-settings", options.AdsSettings, "JSON settings of the demo ads (fill per unit, latency, timings); default: everything fills");
    std::string remoteConfig;
    app.add_option("--remote-config", remoteConfig,
                   "fetch the remote configuration from URL: https://..., file:///path, or http:// to this machine");
    std::string analyticsEndpoint;
    app.add_option("--analytics-endpoint", analyticsEndpoint, "send the usage events to the collector at URL: https://..., or http:// to this machine");
    app.add_option("--bench-frames", benchFrames, "time N frames and print the update and drawing cost");
    app.add_option("--bench-next-level", benchNextLevel, "win level N-1 and time every frame from Next to level N's board");
    app.add_flag("--bench-start", options.BenchStart, "start, draw the first frame, print how long that took, and end");
    app.add_option("--bench-events", benchEvents, "time N pour frames with usage events logged and N without, interleaved");
    app.add_flag("--bench-ui", options.BenchUi, "as a new player, win the first level and open the dialogs; print each step's longest frame");
    auto* autoplayOption = app.add_option("--autoplay", autoplay, "play N levels with the solver through the real game");
    app.add_flag("--use-hints", options.UseHints, "with --autoplay: press the hint before every pour and follow it")->needs(autoplayOption);
    // CLI11's range check would let "nan" through.
    const CLI::Validator chance(
        [](std::string& text) -> std::string {
            // The whole text must be the number, so "0.5x" is refused, and nan fails value >= 0.
            // The check runs inside app.parse, so its message comes out through the catch below.
            double value = 0;
            const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc() && stop == text.data() + text.size() && value >= 0 && value <= 1) return "";
            return "takes a chance from 0 to 1, not '" + text + "'";
        },
        "0..1");
    app.add_option("--autoplay-skill", options.AutoplaySkill, "with --autoplay: the chance of a random legal pour instead of the solver's")
        ->check(chance)
        ->needs(autoplayOption);
    app.add_option("--autoplay-undo", options.AutoplayUndo, "with --autoplay: the chance that the player takes a random pour back at once")
        ->check(chance)
        ->needs(autoplayOption);
    app.add_option("--autoplay-quit", options.AutoplayQuit, "with --autoplay: the chance that the player quits after a lost board or an undo")
        ->check(chance)
        ->needs(autoplayOption);
    app.add_flag("--list-notifications", options.ListNotifications, "print the notifications the device holds, with fire times, and end");
    std::string restore;
    // With no NAME the string stays empty, as it does when the option is absent; the option's
    // count tells the two apart afterwards.
    auto* restoreOption = app.add_option("--restore-progress", restore, "list the records kept at a reset of progress and restore the newest, or NAME")
                              ->expected(0, 1);
    std::string exportTo, importFrom;
    app.add_option("--export-progress", exportTo, "write the saved progress and the player's settings to FILE as JSON, and end");
    app.add_option("--import-progress", importFrom, "apply a file --export-progress wrote, all of it or nothing, and end");
    app.add_option("--level", level, "start at the level shown as N+1 (sets the saved level), for QA");
    std::string consent, usageData;
    app.add_option("--consent", consent, "answer the consent dialog's ads question: personalised or limited")
        ->check(CLI::IsMember({"personalised", "limited"}));
    app.add_option("--usage-data", usageData, "answer the consent dialog's usage data question: yes or no")->check(CLI::IsMember({"yes", "no"}));
    auto fail = [](const std::string& message) {
        std::fprintf(stderr, "tintrove: %s\n", message.c_str());
        return 2;
    };
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for --help and --version as well; app.exit prints their text and gives 0,
        // which still ends the run.
        if (error.get_exit_code() == 0) return app.exit(error); // help or version
        return fail(std::string(error.what()) + " (see --help)");
    }
    // An empty value would read as the option not given: --script "" would run the window game.
    for (const CLI::Option* option : app.get_options())
        if (option->get_type_size_min() > 0 && option->get_expected_min() > 0) // a value it may go without is its own
            for (const std::string& value : option->results())
                if (value.empty()) return fail(option->get_name() + " takes a value, not ''");
    options.DataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    if (restoreOption->count() > 0) options.RestoreProgress = restore;
    if (!exportTo.empty()) options.ExportProgress = exportTo;
    if (!importFrom.empty()) options.ImportProgress = importFrom;
    options.DataDirNamed = !dataDir.empty();
    // ReadWhole fills optionals, while the matching fields of options are plain numbers with 0 for
    // not asked. The lower bound of 1 on these four keeps a typed 0 from passing as that.
    std::optional<long> bench;
    std::optional<int> autoplayLevels;
    std::optional<int> nextLevel;
    std::optional<long> eventFrames;
    std::string problem;
    // From here to the last problem check each step runs only while problem is empty, so the first
    // message is the one shown and no later step overwrites it.
    if (!seed.empty()) problem = ReadWhole("--seed", seed, uint64_t{0}, std::numeric_limits<uint64_t>::max(), options.Seed);
    if (problem.empty() && !frames.empty())
        problem = ReadWhole("--frames", frames, 0L, long{std::numeric_limits<int>::max()}, options.Frames);
    if (problem.empty() && !benchFrames.empty()) problem = ReadWhole("--bench-frames", benchFrames, 1L, MAX_BENCH_FRAMES, bench);
    if (problem.empty() && !benchNextLevel.empty()) problem = ReadWhole("--bench-next-level", benchNextLevel, 1, MAX_LEVEL, nextLevel);
    if (problem.empty() && !benchEvents.empty()) problem = ReadWhole("--bench-events", benchEvents, 1L, MAX_BENCH_FRAMES, eventFrames);
    if (problem.empty() && !autoplay.empty()) problem = ReadWhole("--autoplay", autoplay, 1, MAX_AUTOPLAY, autoplayLevels);
    // Zero-based: --level 0 starts at the level shown as 1. Zero is thus a real value here, and
    // the optional tells it from an option not given.
    if (problem.empty() && !level.empty()) problem = ReadWhole("--level", level, 0, MAX_LEVEL, options.Level);
    if (problem.empty()) problem = ReadPaths(options);
    if (problem.empty() && !remoteConfig.empty()) {
        // The parsed source serves only as a check; the text itself is stored. Parse puts its
        // reason in problem, which then gets the option's name in front.
        if (Net::FetchSource::Parse(remoteConfig, problem)) options.RemoteConfig = remoteConfig;
        else problem = "--remote-config: " + problem;
    }
    if (problem.empty() && !analyticsEndpoint.empty()) {
        if (Net::FetchSource::ParseDestination(analyticsEndpoint, problem)) options.AnalyticsEndpoint = analyticsEndpoint;
        else problem = "--analytics-endpoint: " + problem;
    }
    if (!problem.empty()) return fail(problem);
    // CLI11 has let through only the two listed words, so comparing with one settles it. Without
    // the option the field stays empty, which is neither answer.
    if (!consent.empty()) options.AdsPersonalised = consent == "personalised";
    if (!usageData.empty()) options.UsageShared = usageData == "yes";
    options.BenchFrames = bench.value_or(0);
    options.BenchNextLevel = nextLevel.value_or(0);
    options.BenchEvents = eventFrames.value_or(0);
    options.Autoplay = autoplayLevels.value_or(0);
    const std::string sizes = " from " + std::to_string(MIN_SIZE) + "x" + std::to_string(MIN_SIZE) + " to " +
                              std::to_string(MAX_SIZE) + "x" + std::to_string(MAX_SIZE);
    if (!screen.empty() && !ParseSize(screen, options.Screen)) return fail("--screen takes WxH" + sizes + ", for example 1080x1920");
    if (!window.empty() && !ParseSize(window, options.Window)) return fail("--window takes WxH" + sizes + ", for example 540x960");
    if (!safeArea.empty()) {
        // Read into a local first, so that SafeArea is set only from a rectangle that passed.
        Engine::Rect rect;
        if (!ParseRect(safeArea, rect)) return fail("--safe-area takes X,Y,W,H in pixels from -16384 to 16384, W and H above 0");
        options.SafeArea = rect;
    }
    return std::nullopt;
}
