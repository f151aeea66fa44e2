#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "sdk/notifications/LocalTime.h"
#include "services/NotificationTiming.h"

namespace {
using namespace std::chrono_literals;
using Sloshkit::NotificationTiming;
using Sloshkit::QuietHours;

Engine::WallClock::TimePoint Utc(const char* text) {
    std::tm utc{};
    EXPECT_NE(strptime(text, "%Y-%m-%dT%H:%M:%SZ", &utc), nullptr) << text;
    return std::chrono::system_clock::from_time_t(timegm(&utc));
}

TEST(QuietHoursTest, OnlyHoursAndMinutesOfTheDayReadAsAWindow) {
    const struct {
        const char* Text;
        bool Reads;
        int Start, End;
    } cases[] = {
        {"22:00-08:00", true, 22 * 60, 8 * 60},
        {"", true, 0, 0},
        {"13:05-13:35", true, 13 * 60 + 5, 13 * 60 + 35},
        {"24:00-08:00", false, 0, 0},
        {"22:60-08:00", false, 0, 0},
        {"22:00", false, 0, 0},
        {"2:00-08:00", false, 0, 0},
        {"22:00-08:00x", false, 0, 0},
        {"-1:00-08:00", false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto quiet = QuietHours::Parse(c.Text);
        ASSERT_EQ(quiet.has_value(), c.Reads) << c.Text;
        if (!quiet) continue;
        EXPECT_EQ(quiet->StartMinute, c.Start) << c.Text;
        EXPECT_EQ(quiet->EndMinute, c.End) << c.Text;
    }
}

// The zone is set in this process before anything reads it; the tests start no workers.
TEST(QuietHoursTest, ATimeInsideTheLocalWindowMovesToItsEndPlusAtMostFifteenMinutes) {
    const QuietHours night{22 * 60, 8 * 60}, lunch{13 * 60, 14 * 60};
    const struct {
        const char* Zone;
        QuietHours Quiet;
        const char* Wanted;
        const char* End; // null: it stays
    } cases[] = {
        {"Europe/Berlin", night, "2026-03-28T21:30:00Z", "2026-03-29T06:00:00Z"},    // 22:30, and the clocks go forward
        {"Europe/Berlin", night, "2026-03-28T20:59:00Z", nullptr},                   // 21:59
        {"America/New_York", night, "2026-06-01T11:59:00Z", "2026-06-01T12:00:00Z"}, // 07:59
        {"America/New_York", night, "2026-06-01T12:00:00Z", nullptr},                // 08:00: the window is over
        {"Asia/Kolkata", night, "2026-06-15T20:00:00Z", "2026-06-16T02:30:00Z"},     // 01:30
        {"UTC", lunch, "2026-06-15T13:30:00Z", "2026-06-15T14:00:00Z"},
        {"UTC", lunch, "2026-06-15T23:30:00Z", nullptr},
        {"UTC", QuietHours{}, "2026-06-15T23:30:00Z", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Zone) + " " + c.Wanted);
        setenv("TZ", c.Zone, 1);
        tzset();
        for (int draw = 0; draw < 20; ++draw) {
            const auto moved = NotificationTiming::OutOfQuietHours(Utc(c.Wanted), c.Quiet);
            if (!c.End) {
                EXPECT_EQ(moved, Utc(c.Wanted));
                continue;
            }
            EXPECT_GE(moved, Utc(c.End)) << LocalTime::Text(moved);
            EXPECT_LE(moved, Utc(c.End) + 15min) << LocalTime::Text(moved);
        }
    }
    unsetenv("TZ");
    tzset();
}

} // namespace
