// The game's command line: the input is its arguments, one a line. Properties: parsing returns
// (it never ends the process) with nothing for a run, 0 for help or the version, or 2 with exactly
// one line on standard error; the options of a run are within their ranges; and written back as
// arguments they parse to the same options.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <vector>

#include "app/Options.h"
#include "puzzle/progress/DataGame.h"
#include "sdk/net/FetchSource.h"

namespace {
// Aborts rather than throwing, so a broken property reaches libFuzzer as a crash with its input.
// Unlike assert, it still checks when NDEBUG is defined.
void Require(bool holds) {
    if (!holds) std::abort();
}

// Each newline ends an argument and text after the last one counts as one more: "a\n\nb" gives
// "a", "" and "b", while "a\n" gives only "a". Empty lines inside the input are kept, so empty
// arguments are tried too.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

struct Parsed {
    // Empty when the run may go on; otherwise the status the process would end with, and Read is
    // not examined.
    std::optional<int> Exit;
    Options Read;
    std::string Errors; // what it wrote to standard error
};

Parsed Parse(const std::vector<std::string>& arguments) {
    std::vector<std::string> owned{"tintrove"};
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // Pointers are taken only once owned has its final size, because growing the vector could move
    // the strings and leave them dangling.
    for (std::string& argument : owned) argv.push_back(argument.data());
    // The closing null matches what main receives; it is not counted in the argument count, which
    // comes from owned.
    argv.push_back(nullptr);

    Parsed parsed;
    char* errors = nullptr;
    size_t length = 0;
    FILE* const standardError = stderr;
    stderr = open_memstream(&errors, &length); // the parser's lines only: the sanitizers write to the descriptor
    Require(stderr != nullptr);
    parsed.Exit = Options::Parse(static_cast<int>(owned.size()), argv.data(), parsed.Read);
    // Closing flushes the memory stream and settles errors and length, so it has to come before
    // they are read. The buffer then belongs to the caller, hence the free below.
    std::fclose(stderr);
    stderr = standardError;
    parsed.Errors.assign(errors, length);
    std::free(errors);
    return parsed;
}

// Seventeen significant digits bring any finite double back unchanged: the float nearest 0.1 is
// written 0.10000000149011612. The longest result, with sign, point and a three-digit exponent, is
// 24 characters, so it fits.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value); // exact for a double, and so for a float
    return text;
}

// The arguments that ask for these options, each as --name=value so no value reads as an option.
std::vector<std::string> Arguments(const Options& options) {
    std::vector<std::string> out;
    // The argument text is built before add looks at given, so callers use value_or to keep an
    // absent optional from being dereferenced.
    auto add = [&](bool given, const std::string& argument) {
        if (given) out.push_back(argument);
    };
    add(options.Headless, "--headless");
    // Decided by the flag and not by the path: DataDir also holds the default directory, and
    // writing that out would set DataDirNamed on the second parse.
    add(options.DataDirNamed, "--data-dir=" + options.DataDir.string());
    add(options.Seed.has_value(), "--seed=" + std::to_string(options.Seed.value_or(0)));
    out.push_back("--screen=" + Number(options.Screen.x) + "x" + Number(options.Screen.y));
    out.push_back("--window=" + Number(options.Window.x) + "x" + Number(options.Window.y));
    if (const auto& safe = options.SafeArea)
        out.push_back("--safe-area=" + Number(safe->x) + "," + Number(safe->y) + "," + Number(safe->width) + "," + Number(safe->height));
    add(options.Frames.has_value(), "--frames=" + std::to_string(options.Frames.value_or(0)));
    add(!options.Script.empty(), "--script=" + options.Script);
    add(!options.Screenshot.empty(), "--screenshot=" + options.Screenshot);
    add(options.Offline, "--offline");
    add(!options.AdsSettings.empty(), "--ads-settings=" + options.AdsSettings);
    add(options.RemoteConfig.has_value(), "--remote-config=" + options.RemoteConfig.value_or(""));
    // Zero stands for not asked in the counts and chances, so a zero is left out and must come
    // back as the default.
    add(options.BenchFrames > 0, "--bench-frames=" + std::to_string(options.BenchFrames));
    add(options.Autoplay > 0, "--autoplay=" + std::to_string(options.Autoplay));
    add(options.UseHints, "--use-hints");
    add(options.AutoplaySkill > 0, "--autoplay-skill=" + Number(options.AutoplaySkill));
    add(options.AutoplayUndo > 0, "--autoplay-undo=" + Number(options.AutoplayUndo));
    add(options.AutoplayQuit > 0, "--autoplay-quit=" + Number(options.AutoplayQuit));
    add(options.Level.has_value(), "--level=" + std::to_string(options.Level.value_or(0)));
    add(options.ListNotifications, "--list-notifications");
    // Written only when answered, so unanswered stays distinct from a refusal after the round
    // trip.
    add(options.AdsPersonalised.has_value(), options.AdsPersonalised.value_or(false) ? "--consent=personalised" : "--consent=limited");
    add(options.UsageShared.has_value(), options.UsageShared.value_or(false) ? "--usage-data=yes" : "--usage-data=no");
    return out;
}

// Mobile, ScriptText and AdsSettingsText are compared although Arguments writes none of them, so
// they must come out the same from the other options alone.
bool Same(const Options& a, const Options& b) {
    // No rectangle becomes an empty vector, which differs from a rectangle of four zeros.
    auto rect = [](const std::optional<Engine::Rect>& r) {
        return r ? std::vector<float>{r->x, r->y, r->width, r->height} : std::vector<float>{};
    };
    return a.Headless == b.Headless && a.DataDir == b.DataDir && a.DataDirNamed == b.DataDirNamed && a.Seed == b.Seed &&
           a.Screen.x == b.Screen.x && a.Screen.y == b.Screen.y && a.Window.x == b.Window.x && a.Window.y == b.Window.y &&
           rect(a.SafeArea) == rect(b.SafeArea) && a.Frames == b.Frames && a.Script == b.Script && a.ScriptText == b.ScriptText && a.Screenshot == b.Screenshot &&
           a.Offline == b.Offline && a.Mobile == b.Mobile && a.AdsSettings == b.AdsSettings && a.AdsSettingsText == b.AdsSettingsText &&
           a.RemoteConfig == b.RemoteConfig &&
           a.BenchFrames == b.BenchFrames && a.Autoplay == b.Autoplay && a.UseHints == b.UseHints && a.AutoplaySkill == b.AutoplaySkill &&
           a.AutoplayUndo == b.AutoplayUndo && a.AutoplayQuit == b.AutoplayQuit && a.Level == b.Level &&
           a.ListNotifications == b.ListNotifications && a.AdsPersonalised == b.AdsPersonalised && a.UsageShared == b.UsageShared;
}

// Both ends are included. A NaN fails both comparisons and so counts as out of range.
bool InRange(double value, double low, double high) { return value >= low && value <= high; }

void RequireInRange(const Options& options) {
    // The range is tested first, so the casts to int cannot overflow; they then reject fractions,
    // as 16.5 differs from 16.
    for (const Engine::Vector2& size : {options.Screen, options.Window})
        Require(InRange(size.x, 16, 16384) && InRange(size.y, 16, 16384) && size.x == int(size.x) && size.y == int(size.y));
    // The origin may be negative, but the size may not be zero: InRange lets 0 through, so the
    // strict tests follow it.
    if (const auto& safe = options.SafeArea)
        Require(InRange(safe->x, -16384, 16384) && InRange(safe->y, -16384, 16384) && InRange(safe->width, 0, 16384) &&
                InRange(safe->height, 0, 16384) && safe->width > 0 && safe->height > 0);
    Require(!options.Frames || InRange(double(*options.Frames), 0, 2147483647));
    Require(InRange(double(options.BenchFrames), 0, 1e8) && InRange(options.Autoplay, 0, 1e6));
    Require(!options.UseHints || options.Autoplay > 0);
    // A chance other than zero needs autoplay: a skill of 0.5 with Autoplay at 0 fails.
    for (double chance : {options.AutoplaySkill, options.AutoplayUndo, options.AutoplayQuit}) Require(InRange(chance, 0, 1) && (chance == 0 || options.Autoplay > 0));
    Require(!options.Level || InRange(*options.Level, 0, DataGame::MAX_LEVEL));
    std::string problem;
    Require(!options.RemoteConfig || Net::FetchSource::Parse(*options.RemoteConfig, problem));
    Require(options.DataDirNamed ? !options.DataDir.empty() : options.DataDir == Options::DefaultDataDir());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // "--script -" reads standard input: an empty one, never the terminal the fuzzer runs from.
    const int empty = open("/dev/null", O_RDONLY);
    // Replaces descriptor 0 for the whole process, so both parses of an input meet the same
    // immediate end of file.
    Require(empty >= 0 && dup2(empty, STDIN_FILENO) == STDIN_FILENO);
    close(empty);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Parsed parsed = Parse(Lines(std::string(reinterpret_cast<const char*>(data), size)));
    if (parsed.Exit) {
        // For status 2 the first newline must also be the last character: "tintrove: x\n" passes
        // and "tintrove: x\ny\n" does not. The prefix is tested first, so the text is not empty
        // when 1 is taken from its size.
        if (*parsed.Exit == 0) Require(parsed.Errors.empty()); // help and the version go to standard output
        else Require(*parsed.Exit == 2 && parsed.Errors.rfind("tintrove: ", 0) == 0 && parsed.Errors.find('\n') == parsed.Errors.size() - 1);
        return 0;
    }
    Require(parsed.Errors.empty());
    RequireInRange(parsed.Read);
    // The second parse starts from fresh options, so anything Arguments drops or a value it writes
    // inexactly shows up as a difference in Same.
    const Parsed again = Parse(Arguments(parsed.Read));
    Require(!again.Exit && Same(again.Read, parsed.Read));
    return 0;
}
