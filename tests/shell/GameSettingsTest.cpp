/*
 * Checks how GameSettings::Parse treats single values in the JSON text. Each test feeds it small
 * objects and compares the parsed fields, and it counts the lines added to the fixture's
 * ErrorLines. The common rule is that a value that cannot be used costs one error line and leaves
 * its own field at the default, while the other settings are still read.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/GameSettings.h"
#include "support/EngineFixture.h"

namespace {
class GameSettingsTest : public EngineFixture {};

TEST_F(GameSettingsTest, APushLimitOutOfRangeKeepsTheDefaultWithOneLineAndTheOtherSettings) {
    ExpectError("MaxPushesPerDocument");
    const struct {
        const char* Value; // JSON text; empty: left out
        // The accepted range is 0 to 500 with both ends included, and the default is 64. The
        // rejected values cover both sides of the range, a fraction, a number in quotes, and
        // numbers too large for an int, which must not wrap into the range.
        int Limit;
        bool Line;
    } cases[] = {
        {"", 64, false},
        {"0", 0, false},
        {"500", 500, false},
        {"501", 64, true},
        {"-1", 64, true},
        {"1e300", 64, true},
        {"12.5", 64, true},
        {"18446744073709551615", 64, true},
        {R"("64")", 64, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        std::string text = R"({"StoreHost": "store.example")";
        if (*c.Value) text += std::string(R"(, "MaxPushesPerDocument": )") + c.Value;
        // ErrorLines grows over the whole test, so each case counts only what it adds itself.
        const size_t before = ErrorLines.size();
        // The closing brace is added here, after the optional key has been appended.
        const GameSettings settings = GameSettings::Parse(text + "}");
        EXPECT_EQ(settings.MaxPushesPerDocument, c.Limit);
        EXPECT_EQ(settings.StoreHost, "store.example");
        EXPECT_EQ(ErrorLines.size() - before, c.Line ? 1u : 0u);
    }
}

TEST_F(GameSettingsTest, TheCollectorsSettingsAreReadAndAValueOutOfRangeKeepsItsDefaultWithOneLine) {
    const GameSettings read = GameSettings::Parse(R"({"AnalyticsEndpoint": "https://collect.example/e", "AnalyticsBatchEvents": 20,
        "AnalyticsBatchSeconds": 2.5, "AnalyticsPersistEvents": 4, "AnalyticsPersistSeconds": 1})");
    EXPECT_EQ(read.Analytics.Endpoint, "https://collect.example/e");
    EXPECT_EQ(read.Analytics.BatchEvents, 20);
    EXPECT_EQ(read.Analytics.BatchSeconds, 2.5);
    EXPECT_EQ(read.Analytics.PersistEvents, 4);
    EXPECT_EQ(read.Analytics.PersistSeconds, 1);
    // The expected values come from a default-constructed Settings, so a changed default needs no
    // edit here.
    const AnalyticsDelivery::Settings defaults;
    for (const char* bad : {R"("AnalyticsBatchEvents": 0)", R"("AnalyticsBatchEvents": 12.5)", R"("AnalyticsPersistEvents": "10")",
                            R"("AnalyticsBatchSeconds": -1)", R"("AnalyticsPersistSeconds": 1e300)"}) {
        SCOPED_TRACE(bad);
        // Cuts the key out of the JSON text, from after the first quote to the second: for the
        // first entry the second quote is at index 21, which gives the 20 characters of
        // AnalyticsBatchEvents.
        ExpectError(std::string(bad).substr(1, std::string(bad).find('"', 1) - 1));
        const size_t before = ErrorLines.size();
        const GameSettings settings = GameSettings::Parse(std::string("{") + bad + "}");
        EXPECT_EQ(ErrorLines.size() - before, 1u);
        EXPECT_EQ(settings.Analytics.BatchEvents, defaults.BatchEvents);
        EXPECT_EQ(settings.Analytics.BatchSeconds, defaults.BatchSeconds);
        EXPECT_EQ(settings.Analytics.PersistEvents, defaults.PersistEvents);
        EXPECT_EQ(settings.Analytics.PersistSeconds, defaults.PersistSeconds);
    }
}

TEST_F(GameSettingsTest, QuietHoursThatDoNotReadLeaveNoWindowWithOneLine) {
    ExpectError("QuietHours");
    const struct {
        const char* Value; // JSON text; empty: left out
        // Minutes since midnight: 22:00 is 1320 and 08:00 is 480. The end may be smaller than the
        // start, as in a window that runs over midnight, and the parser keeps that order. Equal
        // zeros stand for no window.
        int Start, End;
        bool Line;
    } cases[] = {
        {"", 0, 0, false},
        {R"("22:00-08:00")", 22 * 60, 8 * 60, false},
        {R"("")", 0, 0, false},
        {R"("22-8")", 0, 0, true},
        {"2200", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        std::string text = R"({"StoreHost": "store.example")";
        if (*c.Value) text += std::string(R"(, "QuietHours": )") + c.Value;
        const size_t before = ErrorLines.size();
        const GameSettings settings = GameSettings::Parse(text + "}");
        EXPECT_EQ(settings.QuietHours.StartMinute, c.Start);
        EXPECT_EQ(settings.QuietHours.EndMinute, c.End);
        EXPECT_EQ(settings.StoreHost, "store.example");
        EXPECT_EQ(ErrorLines.size() - before, c.Line ? 1u : 0u);
    }
}
} // namespace
