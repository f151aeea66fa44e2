#include "sdk/net/RetryAfter.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "engine/time/WallClock.h"

namespace Net {

std::optional<std::chrono::seconds> RetryDelay(const std::string& text) {
    using Clock = Engine::WallClock;
    if (text.empty()) return std::nullopt;
    if (std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return text.size() > 9 ? std::chrono::seconds(999999999) : std::chrono::seconds(std::stol(text));
    std::tm date{};
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &date);
    if (!end || *end) return std::nullopt;
    // In whole seconds: a date far from now (the year 206) does not fit the clock's nanoseconds.
    const std::chrono::seconds at(timegm(&date));
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(Clock::Now().time_since_epoch());
    return std::max(at - now, std::chrono::seconds::zero());
}

} // namespace Net
