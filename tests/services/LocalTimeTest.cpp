/*
 * Checks how instants are shown in local time and how local days and times of day are counted, in
 * zones with and without daylight saving. Each case sets the zone, turns a UTC text into an
 * instant, calls the function and compares the resulting text, offset included. The zone belongs
 * to the whole process, so each test unsets it at its end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "sdk/notifications/LocalTime.h"

namespace {

// strptime fills in the fields without applying a zone and timegm reads them as UTC whatever TZ
// holds; mktime would shift the instant by the zone in force.
Engine::WallClock::TimePoint Utc(const char* text) {
    std::tm utc{};
    EXPECT_NE(strptime(text, "%Y-%m-%dT%H:%M:%SZ", &utc), nullptr) << text;
    return std::chrono::system_clock::from_time_t(timegm(&utc));
}

// tzset makes the C library read TZ again after the change. Null removes the variable, which
// brings back the system's own zone.
void UseZone(const char* zone) {
    if (zone) setenv("TZ", zone, 1);
    else unsetenv("TZ");
    tzset();
}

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
        UseZone(c.Zone);
        EXPECT_EQ(LocalTime::Text(Utc(c.Utc)), c.Shown) << c.Zone << " " << c.Utc;
    }
    UseZone(nullptr);
}

TEST(LocalTimeTest, DaysLaterKeepTheLocalTimeOfDayAcrossDaylightSaving) {
    struct Case {
        const char* Zone;
        const char* Utc;
        int Days;
        const char* Shown;
    } cases[] = {
        {"UTC", "2026-01-31T12:00:00Z", 2, "2026-02-02T12:00:00+00:00"},
        {"Europe/Berlin", "2026-03-28T09:00:00Z", 1, "2026-03-29T10:00:00+02:00"},    // a day of 23 hours
        {"America/New_York", "2026-10-31T22:00:00Z", 1, "2026-11-01T18:00:00-05:00"}, // one of 25
        {"Australia/Sydney", "2026-10-03T00:00:00Z", 7, "2026-10-10T10:00:00+11:00"}, // the southern spring
        {"Asia/Kolkata", "2026-12-31T20:00:00Z", 1, "2027-01-02T01:30:00+05:30"},     // over the year's end
    };
    // Adding 24 hours for a day would miss: 10:00 in Berlin before the spring change plus 24 hours
    // reads 11:00, while a day later has to read 10:00.
    for (const Case& c : cases) {
        UseZone(c.Zone);
        EXPECT_EQ(LocalTime::Text(LocalTime::DaysLater(Utc(c.Utc), c.Days)), c.Shown) << c.Zone << " " << c.Utc;
    }
    UseZone(nullptr);
}

TEST(LocalTimeTest, NextAtIsTheFirstLaterInstantAtThatLocalTimeOfDay) {
    struct Case {
        const char* Zone;
        const char* Utc;
        int Minute;
        const char* Shown;
    } cases[] = {
        {"Europe/Berlin", "2026-03-28T21:30:00Z", 8 * 60, "2026-03-29T08:00:00+02:00"},    // a short night
        {"Europe/Berlin", "2026-03-29T05:00:00Z", 8 * 60, "2026-03-29T08:00:00+02:00"},    // later the same day
        {"America/New_York", "2026-06-01T12:00:00Z", 8 * 60, "2026-06-02T08:00:00-04:00"}, // exactly at it: the next day
        {"Asia/Kolkata", "2026-06-15T20:00:00Z", 8 * 60, "2026-06-16T08:00:00+05:30"},
    };
    // Minute counts from local midnight, so 8 * 60 is 08:00. The result is strictly later: 12:00
    // UTC in a New York summer is 08:00 already, so the next one is a day away.
    for (const Case& c : cases) {
        UseZone(c.Zone);
        EXPECT_EQ(LocalTime::Text(LocalTime::NextAt(Utc(c.Utc), c.Minute)), c.Shown) << c.Zone << " " << c.Utc;
        EXPECT_EQ(LocalTime::MinuteOfDay(LocalTime::NextAt(Utc(c.Utc), c.Minute)), c.Minute);
    }
    UseZone(nullptr);
}

} // namespace
