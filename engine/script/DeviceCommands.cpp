/*
 * Adds three commands to a ScriptDriver that change the clock, screen size and safe area, and
 * formats those values as one line. Each command relies on a parser that returns nullopt for bad
 * input. The driver uses it first as the check and the command parses again when it runs, so no
 * parsed value is kept in between.
 */
#include "engine/script/DeviceCommands.h"

#include <charconv>
#include <optional>
#include <sstream>

#include "engine/platform/Platform.h"
#include "engine/time/WallClock.h"

namespace Engine {
namespace {
using Args = std::vector<std::string>;

// from_chars skips no white space and takes no plus sign, and the end test refuses leftovers: "12"
// gives 12, while "", " 12", "+12" and "12px" give nullopt, as does a number too big for long
// long.
std::optional<long long> ParseWhole(std::string_view text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "25h" -> 90000 s. Whole numbers only, so a script reads the same on every machine.
std::optional<std::chrono::seconds> ParseDuration(const std::string& text) {
    // Also keeps size() - 1 and back() off an empty string.
    if (text.size() < 2) return std::nullopt;
    auto amount = ParseWhole(std::string_view(text).substr(0, text.size() - 1));
    // The limit applies before the unit, so 1000000d passes and becomes 86,400,000,000 seconds,
    // which still fits in 64 bits.
    if (!amount || *amount < 0 || *amount > 1'000'000) return std::nullopt;
    switch (text.back()) {
    case 's': return std::chrono::seconds(*amount);
    case 'm': return std::chrono::minutes(*amount);
    case 'h': return std::chrono::hours(*amount);
    case 'd': return std::chrono::hours(24 * *amount);
    }
    return std::nullopt;
}

constexpr long long MAX_PIXELS = 16384;

std::optional<Vector2> ParseSize(const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto width = ParseWhole(std::string_view(text).substr(0, x));
    // Only the first x splits the text, so "10x20x30" leaves "20x30" as the height, which is
    // refused.
    auto height = ParseWhole(std::string_view(text).substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > MAX_PIXELS || *height > MAX_PIXELS) return std::nullopt;
    return Vector2{float(*width), float(*height)};
}

std::optional<Rect> ParseRect(const Args& args) {
    if (args.size() != 4) return std::nullopt;
    long long values[4];
    for (size_t i = 0; i < 4; ++i) {
        auto value = ParseWhole(args[i]);
        // Zero is allowed, unlike in ParseSize, so a rectangle can start at the screen edge.
        if (!value || *value < 0 || *value > MAX_PIXELS) return std::nullopt;
        values[i] = *value;
    }
    return Rect{float(values[0]), float(values[1]), float(values[2]), float(values[3])};
}

} // namespace

void AddDeviceCommands(ScriptDriver& driver) {
    // The run functions dereference the optional untested; this relies on ScriptDriver::Run
    // checking the arguments again just before each call.
    driver.AddCommand("advance-clock", ScriptDriver::Simple([](const Args& a) { return a.size() == 1 && ParseDuration(a[0]); },
                                                            "advance-clock takes a whole duration such as 90s, 30m, 25h or 2d",
                                                            [](const Args& a) { WallClock::Advance(*ParseDuration(a[0])); }));
    driver.AddCommand("screen", ScriptDriver::Simple([](const Args& a) { return a.size() == 1 && ParseSize(a[0]); },
                                                     "screen takes WIDTHxHEIGHT in pixels, such as 1080x2340",
                                                     [](const Args& a) { Platform::Current().SetScreenSize(*ParseSize(a[0])); }));
    driver.AddCommand("safe-area", ScriptDriver::Simple([](const Args& a) { return ParseRect(a).has_value(); },
                                                        "safe-area takes X Y WIDTH HEIGHT in whole pixels",
                                                        [](const Args& a) { Platform::Current().SetSafeArea(ParseRect(a)); }));
}

std::string DeviceReport() {
    const Platform& platform = Platform::Current();
    Vector2 screen = platform.ScreenSize();
    Rect safe = platform.SafeArea();
    std::ostringstream out;
    // Whole floats print without a decimal point here, so 1080.0f reads 1080.
    out << "device: screen " << screen.x << "x" << screen.y << " safe-area " << safe.x << " " << safe.y << " " << safe.width
        << " " << safe.height << (platform.IsMobile() ? " mobile" : " desktop") << " wall-clock "
        << WallClock::Format(WallClock::Now()) << "\n";
    return out.str();
}

} // namespace Engine
