/*
 * Pins the exact text that the time and money formatters produce, using tables of input and
 * expected output that concentrate on the values where the format changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "shell/base/FormatUtil.h"

namespace {
struct TimeCase {
    std::int64_t Seconds;
    bool IsOnlineRW;
    const char* Text;
};

struct AmountCase {
    std::int64_t Amount;
    const char* Text;
};

constexpr std::int64_t INT64_MAX_VALUE = std::numeric_limits<std::int64_t>::max();
} // namespace

TEST(FormatUtil, FormatTime) {
    // Without the flag, times under an hour read as minutes and seconds, and from 3600 on as hours
    // and minutes. With it, times under a day show all three parts. From 86400 on both give days
    // and hours: 90061 is one day, one hour and 61 seconds, so "1D 1H".
    const TimeCase cases[] = {
        {0, false, "00:00"},
        {59, false, "00:59"},
        {60, false, "01:00"},
        {180, false, "03:00"},
        {3599, false, "59:59"},
        {3600, false, "01H 00M"},
        {3725, false, "01H 02M"},
        {86399, false, "23H 59M"},
        {86400, false, "1D 0H"},
        {90061, false, "1D 1H"},
        {864000, false, "10D 0H"},
        {0, true, "00:00:00"},
        {59, true, "00:00:59"},
        {180, true, "00:03:00"},
        {3725, true, "01:02:05"},
        {90061, true, "1D 1H"},
        {360000 - 1, true, "4D 3H"},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(FormatUtil::FormatTime(c.Seconds, c.IsOnlineRW), c.Text) << c.Seconds << " online " << c.IsOnlineRW;
}

TEST(FormatUtil, FormatTimeDetail) {
    const AmountCase cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {3725, "01:02:05"},
        {90061, "25:01:01"},
        {360000, "100:00:00"},
    };
    for (const AmountCase& c : cases) EXPECT_EQ(FormatUtil::FormatTimeDetail(c.Amount), c.Text) << c.Amount;
}

TEST(FormatUtil, FormatMoneyDetail) {
    const AmountCase cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-5, "0"},
        {INT64_MAX_VALUE, "9,223,372,036,854,775,807"},
    };
    for (const AmountCase& c : cases) EXPECT_EQ(FormatUtil::FormatMoneyDetail(c.Amount), c.Text) << c.Amount;
}

TEST(FormatUtil, FormatMoney) {
    // Decimals are cut, not rounded: 1599 gives "1.5K" and 999999 stays at "999.9K". T is the
    // largest unit, so the biggest value keeps seven digits before it.
    const AmountCase cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {1599, "1.5K"},
        {999999, "999.9K"},
        {2000000, "2M"},
        {1250000000, "1.2B"},
        {3000000000000, "3T"},
        {-5, "-5"},
        {INT64_MAX_VALUE, "9223372T"},
    };
    for (const AmountCase& c : cases) EXPECT_EQ(FormatUtil::FormatMoney(c.Amount), c.Text) << c.Amount;
}

TEST(FormatUtil, FormatHighScore) {
    // The short form starts at 10000 here, not at 1000 as in FormatMoney.
    const AmountCase cases[] = {{0, "0"}, {9999, "9,999"}, {10000, "10K"}, {123456, "123.4K"}};
    for (const AmountCase& c : cases) EXPECT_EQ(FormatUtil::FormatHighScore(c.Amount), c.Text) << c.Amount;
}

TEST(FormatUtil, Floor2) {
    // Rounds down to one decimal towards negative infinity, so -1.25 becomes -1.3, not -1.2.
    const struct {
        float In;
        float Out;
    } cases[] = {{1.25f, 1.2f}, {-1.25f, -1.3f}, {1.599f, 1.5f}, {2.0f, 2.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) EXPECT_EQ(FormatUtil::Floor2(c.In), c.Out) << c.In;
}
