/*
 * Turns the command line into an Options object, or into an exit code when the run should stop.
 * The library handles plain values and ranges; sizes and rectangles arrive as text and are checked
 * afterwards by two small parsers. Those write their result only when the whole text is valid.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {
bool ParseSize(const std::string& text, Engine::Vector2& size) {
    int width = 0, height = 0;
    char x = 0, extra = 0;
    // The extra character catches trailing text: "1080x1920" fills three fields and passes, while
    // "1080x1920p" fills four and is refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    // Both limits are inclusive: 16 and 16384 pass.
    if (width < 16 || height < 16 || width > 16384 || height > 16384) return false;
    size = {float(width), float(height)};
    return true;
}

bool ParseRect(const std::string& text, Engine::Rect& rect) {
    float values[4];
    char extra = 0;
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &values[0], &values[1], &values[2], &values[3], &extra) != 4) return false;
    // Width and height must be above zero, but the corner may lie anywhere, even at negative
    // coordinates.
    if (values[2] <= 0 || values[3] <= 0) return false;
    rect = {values[0], values[1], values[2], values[3]};
    return true;
}
} // namespace

std::filesystem::path Options::DefaultDataDir() {
    // A variable that is set but empty counts as unset. With neither variable usable, the data
    // goes into a directory under the current one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tintrove";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/tintrove";
    return std::filesystem::path(".tintrove");
}

// No value means the game should run; a value is the exit code to end with.
std::optional<int> Options::Parse(int argc, char** argv, Options& options) {
    CLI::App app{"Tintrove, a colour-sorting tube puzzle", "tintrove"};
    app.set_version_flag("--version", std::string("tintrove ") + TINTROVE_VERSION);
    std::string dataDir, screen, window, safeArea;
    uint64_t seed = 0;
    long frames = 0;
    app.add_flag("--headless", options.Headless, "run without a window, on a virtual clock of 1/60 s a frame");
    app.add_option("--data-dir", dataDir, "where the progress and logs are kept (default $XDG_DATA_HOME/tintrove)");
    auto* seedOption = app.add_option("--seed", seed, "seed the random source, for repeatable runs");
    app.add_option("--screen", screen, "simulated screen of a headless run, WxH pixels (default 1080x1920)");
    app.add_option("--window", window, "window size, WxH pixels (default 540x960)");
    app.add_option("--safe-area", safeArea, "safe area X,Y,W,H in pixels from the bottom-left");
    auto* framesOption = app.add_option("--frames", frames, "quit normally after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--script", options.Script, "play a script (one command a line; - for standard input)");
    app.add_option("--screenshot", options.Screenshot, "save a PNG of the last frame at exit");
    app.add_flag("--offline", options.Offline, "report the network as not reachable");
    app.add_option("--bench-frames", options.BenchFrames, "time N frames and print the update and drawing cost")->check(CLI::PositiveNumber);
    app.add_option("--autoplay", options.Autoplay, "play N levels with the solver through the real game")->check(CLI::PositiveNumber);
    int level = 0;
    auto* levelOption = app.add_option("--level", level, "start at the level shown as N+1 (sets the saved level), for QA")->check(CLI::Range(0, 1000000));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Requests for help and for the version also arrive as this exception. The library prints
        // the fitting text and returns 0 for them, and a non-zero code for real errors.
        return app.exit(error);
    }
    options.DataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    // An option tests true only if it was given, so --seed 0 is a real seed and differs from no
    // seed. The same holds for --frames 0 and --level 0.
    if (*seedOption) options.Seed = seed;
    if (*framesOption) options.Frames = frames;
    if (*levelOption) options.Level = level;
    auto fail = [](const std::string& message) {
        std::fprintf(stderr, "tintrove: %s\n", message.c_str());
        return 2;
    };
    // An absent size leaves the default in place, and a bad one ends the run with code 2.
    if (!screen.empty() && !ParseSize(screen, options.Screen)) return fail("--screen takes WxH, for example 1080x1920");
    if (!window.empty() && !ParseSize(window, options.Window)) return fail("--window takes WxH, for example 540x960");
    if (!safeArea.empty()) {
        Engine::Rect rect;
        if (!ParseRect(safeArea, rect)) return fail("--safe-area takes X,Y,W,H in pixels");
        // Set only when given, so the platform set-up can tell a chosen safe area from none.
        options.SafeArea = rect;
    }
    return std::nullopt;
}
