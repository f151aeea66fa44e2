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
        const size_t before = ErrorLines.size();
        const GameSettings settings = GameSettings::Parse(text + "}");
        EXPECT_EQ(settings.MaxPushesPerDocument, c.Limit);
        EXPECT_EQ(settings.StoreHost, "store.example");
        EXPECT_EQ(ErrorLines.size() - before, c.Line ? 1u : 0u);
    }
}

TEST_F(GameSettingsTest, QuietHoursThatDoNotReadLeaveNoWindowWithOneLine) {
    ExpectError("QuietHours");
    const struct {
        const char* Value; // JSON text; empty: left out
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
