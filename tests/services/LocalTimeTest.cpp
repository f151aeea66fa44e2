#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "sdk/notifications/LocalTime.h"

namespace {

// Each test runs in a process of its own (ctest), so the zone is set before any worker starts.
TEST(LocalTimeTest, AFireTimeReadsInTheSystemZoneWithItsOffsetAcrossDaylightSaving) {
    struct Case {
        const char* Zone;
        const char* Utc;
        const char* Shown;
    } cases[] = {
        {"UTC", "2026-01-31T12:00:00Z", "2026-01-31T12:00:00+00:00"},
        {"Europe/Berlin", "2026-01-31T12:00:00Z", "2026-01-31T13:00:00+01:00"},
        {"Europe/Berlin", "2026-03-29T07:00:00Z", "2026-03-29T09:00:00+02:00"}, // the morning of the change
        {"America/New_York", "2026-11-01T05:30:00Z", "2026-11-01T01:30:00-04:00"},
        {"America/New_York", "2026-11-01T06:30:00Z", "2026-11-01T01:30:00-05:00"}, // the hour shown twice
        {"Asia/Kolkata", "2026-06-15T20:00:00Z", "2026-06-16T01:30:00+05:30"},
        {"America/St_Johns", "2026-01-10T03:00:00Z", "2026-01-09T23:30:00-03:30"},
    };
    for (const Case& c : cases) {
        setenv("TZ", c.Zone, 1);
        tzset();
        std::tm utc{};
        ASSERT_NE(strptime(c.Utc, "%Y-%m-%dT%H:%M:%SZ", &utc), nullptr);
        const auto time = std::chrono::system_clock::from_time_t(timegm(&utc));
        EXPECT_EQ(LocalTime::Text(time), c.Shown) << c.Zone << " " << c.Utc;
    }
    unsetenv("TZ");
    tzset();
}

} // namespace
