#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "AnalyticsTest.h"
#include "engine/time/Time.h"

using Json = nlohmann::ordered_json;

TEST_F(AnalyticsTest, EventLogWritesOneObjectPerEvent) {
    // Facebook refuses events before it is initialised, and doing this before Open keeps the
    // set-up out of the file.
    InitialiseFacebook();
    EventLog::Open(LogPath.string());
    Firebase::Analytics::LogEvent("shop", {{"item", "5"}, {"count", std::int64_t{3}}, {"price", 0.5}});
    Facebook::Sdk::LogAppEvent("shop_5", 0.5f, Facebook::EventParameters{{"item", "item"}, {"stars", 2.0f}});
    Facebook::Sdk::LogAppEvent("level_score", std::nullopt, Facebook::EventParameters{});
    Firebase::Analytics::LogEvent("bad\xff"); // not UTF-8: replaced, never thrown
    // No frame runs between the four events, so this one time fits all of them.
    double now = Engine::Time::TimeSinceStart();
    EventLog::Close();

    // An absent sum becomes null, while an empty parameter list becomes {}. The floats 0.5 and 2.0
    // are exact in binary, so they equal the doubles here.
    std::vector<Json> expected = {
        {{"service", "firebase"}, {"name", "shop"}, {"parameters", {{"item", "5"}, {"count", 3}, {"price", 0.5}}}, {"value_to_sum", nullptr}, {"time", now}},
        {{"service", "facebook"}, {"name", "shop_5"}, {"parameters", {{"item", "item"}, {"stars", 2.0}}}, {"value_to_sum", 0.5}, {"time", now}},
        {{"service", "facebook"}, {"name", "level_score"}, {"parameters", Json::object()}, {"value_to_sum", nullptr}, {"time", now}},
        {{"service", "firebase"}, {"name", "bad\xEF\xBF\xBD"}, {"parameters", Json::object()}, {"value_to_sum", nullptr}, {"time", now}},
    };
    EXPECT_EQ(ReadLog(), expected);
    EXPECT_GT(now, 0);
}

TEST_F(AnalyticsTest, EventLogReachesTheFileByTheEndOfTheFrame) {
    EventLog::Open(LogPath.string());
    Firebase::Analytics::LogEvent("undo");
    EXPECT_EQ(std::filesystem::file_size(LogPath), 0u) << "appends are buffered within a frame";
    Frames(1);
    EXPECT_EQ(ReadLog().size(), 1u);
}

TEST_F(AnalyticsTest, AnUnwritableEventLogGivesOneLineAndTheGameGoesOn) {
    ExpectError("analytics log /dev/full: cannot write");
    ExpectError("missing-dir/analytics.jsonl: cannot open");
    // The first path opens but fails when written, the second fails on opening because its folder
    // does not exist.
    const std::string unwritable[] = {"/dev/full", (LogPath.parent_path() / "missing-dir" / "analytics.jsonl").string()};
    for (const std::string& path : unwritable) {
        SCOPED_TRACE(path);
        ResetServices();
        DiagnosticLines.clear();
        EventLog::Open(path);
        for (int i = 0; i < 3; ++i) {
            Firebase::Analytics::LogEvent("undo");
            Frames(1);
        }
        EventLog::Close();
        // Three events over three frames still give one line for each path, not one per failed
        // write.
        EXPECT_EQ(DiagnosticLines.size(), 1u);
        EXPECT_EQ(Firebase::Analytics::Events().size(), 3u);
    }
}
