#pragma once
#include <cstdint>
#include <string>

// Text forms of durations and amounts for labels. Numbers always use "." as the decimal point,
// whatever the device locale, so labels look the same everywhere.
class FormatUtil {
public:
    // Timer text: "1D 1H" from a day on, "01H 02M" from an hour on (or "01:02:05" when isOnlineRW),
    // else "03:00" (or "00:03:00").
    static std::string FormatTime(std::int64_t timeSecond, bool isOnlineRW);
    // Always "hh:mm:ss"; hours may pass 23.
    static std::string FormatTimeDetail(std::int64_t timeSecond);
    // Short form above 9999, full digits with separators otherwise.
    static std::string FormatHighScore(std::int64_t score);
    // One decimal at most, rounded down, with a K/M/B/T suffix: 1599 -> "1.5K".
    static std::string FormatMoney(std::int64_t money);
    // Digits grouped by "," (negative amounts show as 0): 1234567 -> "1,234,567".
    static std::string FormatMoneyDetail(std::int64_t money);
    // Rounds down to one decimal place, in single precision: -1.25 -> -1.3.
    static float Floor2(float f);
};
