/*
 * Turns seconds and amounts into label text. The two time formats share Split, which breaks
 * seconds into units, and TwoDigits, which pads them. Amounts are either shortened with a suffix
 * or written out with commas, and FormatHighScore picks between the two by size.
 */
#include "shell/base/FormatUtil.h"

#include <cmath>

#include "engine/core/FloatText.h"

namespace {
constexpr std::int64_t SECONDS_PER_DAY = 86400;
constexpr std::int64_t SECONDS_PER_HOUR = 3600;
constexpr std::int64_t SECONDS_PER_MINUTE = 60;

struct Clock {
    std::int64_t Days = 0;
    std::int64_t Hours = 0;
    std::int64_t Minutes = 0;
    std::int64_t Seconds = 0;
};

// Each unit is split off only when the value reaches it, so a negative value stays in the seconds.
Clock Split(std::int64_t value, bool withDays) {
    Clock clock;
    // Without days the hours take the rest: 90000 gives 1 day and 1 hour, or 25 hours.
    if (withDays && value >= SECONDS_PER_DAY) {
        clock.Days = value / SECONDS_PER_DAY;
        value %= SECONDS_PER_DAY;
    }
    if (value >= SECONDS_PER_HOUR) {
        clock.Hours = value / SECONDS_PER_HOUR;
        value %= SECONDS_PER_HOUR;
    }
    if (value >= SECONDS_PER_MINUTE) {
        clock.Minutes = value / SECONDS_PER_MINUTE;
        value %= SECONDS_PER_MINUTE;
    }
    clock.Seconds = value;
    return clock;
}

// Pads only: 5 gives "05", while 123 and -5 are long enough and stay as they are.
std::string TwoDigits(std::int64_t value) {
    std::string text = std::to_string(value);
    return text.size() >= 2 ? text : std::string(2 - text.size(), '0') + text;
}

struct Suffix {
    float Divisor;
    const char* Text;
};
// Largest first, since FormatMoney stops at the first divisor the value reaches.
constexpr Suffix SUFFIXES[] = {{1e12f, "T"}, {1e9f, "B"}, {1e6f, "M"}, {1e3f, "K"}};
} // namespace

std::string FormatUtil::FormatTime(std::int64_t timeSecond, bool isOnlineRW) {
    const Clock clock = Split(timeSecond, true);
    if (clock.Days != 0) return std::to_string(clock.Days) + "D " + std::to_string(clock.Hours) + "H";
    const std::string h = TwoDigits(clock.Hours);
    const std::string m = TwoDigits(clock.Minutes);
    const std::string s = TwoDigits(clock.Seconds);
    // In the short form 59 gives "00:59" here and 3599 gives "59:59" below; from 3600 on it drops
    // the seconds.
    if (clock.Hours == 0 && clock.Minutes == 0) return isOnlineRW ? "00:00:" + s : "00:" + s;
    if (clock.Hours == 0) return isOnlineRW ? "00:" + m + ":" + s : m + ":" + s;
    return isOnlineRW ? h + ":" + m + ":" + s : h + "H " + m + "M";
}

std::string FormatUtil::FormatTimeDetail(std::int64_t timeSecond) {
    const Clock clock = Split(timeSecond, false);
    return TwoDigits(clock.Hours) + ":" + TwoDigits(clock.Minutes) + ":" + TwoDigits(clock.Seconds);
}

std::string FormatUtil::FormatHighScore(std::int64_t score) {
    // 9999 shows as "9,999", 12345 as "12.3K".
    return score > 9999 ? FormatMoney(score) : FormatMoneyDetail(score);
}

std::string FormatUtil::FormatMoney(std::int64_t money) {
    float value = static_cast<float>(money);
    const char* suffix = "";
    for (const Suffix& candidate : SUFFIXES) {
        // Below 1000, negative amounts included, no divisor fits and the value gets no suffix.
        if (value >= candidate.Divisor) {
            value /= candidate.Divisor;
            suffix = candidate.Text;
            break;
        }
    }
    // Shortest digits that read back as the value, never in exponent form: 999.9 not 999.900024.
    return Engine::ShortestFixedText(Floor2(value)) + suffix;
}

std::string FormatUtil::FormatMoneyDetail(std::int64_t money) {
    const std::string digits = std::to_string(money < 0 ? 0 : money);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: in 1234567 commas go before index 1 (6 left) and index
        // 4 (3 left). The test on i keeps 123 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

float FormatUtil::Floor2(float f) { return std::floor(f * 10.0f) / 10.0f; }
