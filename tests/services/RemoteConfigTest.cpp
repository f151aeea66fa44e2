#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Recorder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "sdk/firebase/RemoteConfig.h"
#include "sdk/net/FetchSource.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using Firebase::FetchFailureReason;
using Firebase::FetchStatus;
using Firebase::RemoteConfig;
using Firebase::TaskStatus;
using namespace std::chrono_literals;

namespace {

const std::string DOCUMENT_V1 = R"({"Ads": "{\"minLevel\": 2}", "push_day": "{\"Version\": 1}"})";

// Serves DOCUMENT_V1 with the ETag "v1", and 304 to a request that already holds it.
void ServeV1(const httplib::Request& request, httplib::Response& response) {
    if (request.get_header_value("If-None-Match") == "\"v1\"") {
        response.status = 304;
        return;
    }
    response.set_header("ETag", "\"v1\"");
    response.set_content(DOCUMENT_V1, "application/json");
}

class RemoteConfigTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::OpenInMemory();
        UseQuickLimits();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::PlayerPrefs::Close();
    }
    static void UseQuickLimits() {
        Firebase::FetchLimits limits;
        limits.MinInterval = 0s;
        limits.TotalTimeout = 2000ms;
        RemoteConfig::SetLimits(limits);
    }

    // One fetch, run to its end on frames paced by real time; nullopt if it never ends.
    std::optional<TaskStatus> Fetch() {
        std::optional<TaskStatus> outcome;
        RemoteConfig::FetchAsync(0s, [&](TaskStatus task) { outcome = task; });
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!outcome && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return outcome;
    }
    // Fetched and activated from the server as it serves now.
    void FetchAndActivate() {
        ASSERT_EQ(Fetch(), TaskStatus::Completed);
        RemoteConfig::Activate();
    }
    size_t RemoteConfigLines() const { return LinesWith("remote config: "); }
    size_t LinesWith(const std::string& part) const {
        size_t lines = 0;
        for (const std::string& line : DiagnosticLog) lines += line.find(part) != std::string::npos;
        return lines;
    }
    void ServeDocument(const std::string& document) {
        Server.Serve([document](auto&, httplib::Response& response) { response.set_content(document, "application/json"); });
    }

    LoopbackServer Server;
};

TEST_F(RemoteConfigTest, FetchedValuesApplyOnActivationAndAnUnchangedDocumentIsNotSentAgain) {
    Server.Serve(ServeV1);
    RemoteConfig::SetSource(Server.Url());
    RemoteConfig::SetDefaults({{"Ads", "packaged"}});
    ASSERT_EQ(Fetch(), TaskStatus::Completed);
    EXPECT_EQ(RemoteConfig::GetString("Ads"), "packaged") << "fetched values wait for activation";
    EXPECT_TRUE(RemoteConfig::Activate());
    EXPECT_EQ(RemoteConfig::GetString("Ads"), "{\"minLevel\": 2}");
    EXPECT_EQ(RemoteConfig::GetString("push_day"), "{\"Version\": 1}");
    EXPECT_EQ(RemoteConfig::GetString("missing"), std::nullopt);

    Engine::WallClock::Advance(std::chrono::minutes(30));
    ASSERT_EQ(Fetch(), TaskStatus::Completed);
    EXPECT_EQ(Server.Requests(), (std::vector<std::string>{"", "\"v1\""})) << "the second request names the copy held";
    EXPECT_FALSE(RemoteConfig::Activate()) << "304: the values are the same";
    EXPECT_EQ(RemoteConfig::GetString("Ads"), "{\"minLevel\": 2}");
    const auto info = RemoteConfig::Info();
    EXPECT_EQ(info.LastFetchStatus, FetchStatus::Success);
    EXPECT_LE(Engine::WallClock::Now() - info.FetchTime, 5s) << "an unchanged answer is a fetch too";
    EXPECT_EQ(Engine::Recorder::Count(RemoteConfig::RECORD_KIND, "success"), 2u);
}

TEST_F(RemoteConfigTest, RetryAfterIsReadAsSecondsOrAnHttpDateAndBoundedOtherwise) {
    const auto inFiveMinutes = Engine::WallClock::Format(Engine::WallClock::Now() + 300s, "%a, %d %b %Y %H:%M:%S GMT");
    const struct {
        std::string Header;
        std::chrono::seconds Expected;
    } cases[] = {
        {inFiveMinutes, 300s}, // first: each case moves the clock past its throttle
        {"120", 120s},
        {"Wed, 21 Oct 2015 07:28:00 GMT", 1s}, // a date gone by: the next second
        {"Sat, 21 Oct 1007 07:28:00 GMT", 1s}, // dates the clock cannot hold, either way
        {"Fri, 31 Dec 9999 23:59:59 GMT", RemoteConfig::Limits().MaxRetryAfter},
        {"soon", RemoteConfig::Limits().DefaultRetryAfter},
        {"9999999999", RemoteConfig::Limits().MaxRetryAfter},
    };
    RemoteConfig::SetSource(Server.Url());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Header);
        Server.Serve([&](const httplib::Request&, httplib::Response& response) {
            response.status = 429;
            response.set_header("Retry-After", c.Header);
        });
        const auto asked = Engine::WallClock::Now();
        EXPECT_EQ(Fetch(), TaskStatus::Faulted);
        EXPECT_EQ(RemoteConfig::Info().LastFetchFailureReason, FetchFailureReason::Throttled);
        const auto delay = RemoteConfig::Info().ThrottledEndTime - asked;
        EXPECT_GE(delay, c.Expected - 2s);
        EXPECT_LE(delay, c.Expected + 5s);
        Engine::WallClock::Advance(std::chrono::duration_cast<std::chrono::seconds>(delay) + 1s);
    }
}

TEST_F(RemoteConfigTest, TooManyRequestsThrottlesUntilRetryAfterAndKeepsTheValues) {
    Server.Serve(ServeV1);
    RemoteConfig::SetSource(Server.Url());
    FetchAndActivate();
    Server.Serve([](const httplib::Request&, httplib::Response& response) {
        response.status = 429;
        response.set_header("Retry-After", "120");
    });
    const auto asked = Engine::WallClock::Now();
    EXPECT_EQ(Fetch(), TaskStatus::Faulted);
    auto info = RemoteConfig::Info();
    EXPECT_EQ(info.LastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(info.LastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GE(info.ThrottledEndTime - asked, 119s);
    EXPECT_LE(info.ThrottledEndTime - asked, 125s);
    EXPECT_EQ(RemoteConfig::GetString("Ads"), "{\"minLevel\": 2}");

    EXPECT_EQ(Fetch(), TaskStatus::Faulted);
    EXPECT_EQ(RemoteConfig::Info().LastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(Server.Requests().size(), 2u) << "no request while throttled";
    Engine::WallClock::Advance(121s);
    Server.Serve(ServeV1);
    EXPECT_EQ(Fetch(), TaskStatus::Completed);
    EXPECT_EQ(Server.Requests().size(), 3u);
    EXPECT_EQ(Engine::Recorder::Count(RemoteConfig::RECORD_KIND, "throttled"), 2u);
    EXPECT_EQ(RemoteConfigLines(), 0u) << "throttling is the server's right, not a fault";
}

TEST_F(RemoteConfigTest, RequestsCloserThanTheMinimumIntervalAreThrottledOnTheClient) {
    auto limits = RemoteConfig::Limits();
    limits.MinInterval = 60s;
    RemoteConfig::SetLimits(limits);
    Server.Serve(ServeV1);
    RemoteConfig::SetSource(Server.Url());
    const auto first = Engine::WallClock::Now();
    ASSERT_EQ(Fetch(), TaskStatus::Completed);
    EXPECT_EQ(Fetch(), TaskStatus::Faulted);
    EXPECT_EQ(RemoteConfig::Info().LastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_LE(RemoteConfig::Info().ThrottledEndTime - first, 61s);
    EXPECT_EQ(Server.Requests().size(), 1u);
    Engine::WallClock::Advance(61s);
    EXPECT_EQ(Fetch(), TaskStatus::Completed);
    Engine::WallClock::Set(Engine::WallClock::Now() - std::chrono::hours(1));
    EXPECT_EQ(Fetch(), TaskStatus::Completed) << "a clock set back does not throttle for as long";
}

TEST_F(RemoteConfigTest, ARefusedAnswerKeepsTheValuesWithOneLine) {
    struct Case {
        const char* Name;
        LoopbackServer::Handler Answer;
        bool IsErrorLine;
    };
    const std::string tenMegabytes = "{\"Ads\": \"" + std::string(10 << 20, 'x') + "\"}"; // valid, but too large
    const Case cases[] = {
        {"invalid JSON", [](auto&, auto& response) { response.set_content("{\"Ads\": ", "application/json"); }, true},
        {"not an object", [](auto&, auto& response) { response.set_content("[\"Ads\"]", "application/json"); }, true},
        {"a value that is not a text", [](auto&, auto& response) { response.set_content("{\"Ads\": {\"minLevel\": 1}}", "application/json"); }, true},
        {"10 MB with its length", [&](auto&, auto& response) { response.set_content(tenMegabytes, "application/json"); }, true},
        {"10 MB in chunks",
         [&](auto&, auto& response) {
             response.set_chunked_content_provider("application/json", [&](size_t offset, httplib::DataSink& sink) {
                 if (offset >= tenMegabytes.size()) return sink.done(), true;
                 return sink.write(tenMegabytes.data() + offset, std::min<size_t>(64 << 10, tenMegabytes.size() - offset));
             });
         },
         true},
        {"not found", [](auto&, auto& response) { response.status = 404; }, true},
        {"invalid UTF-8", [](auto&, auto& response) { response.set_content("{\"Ads\": \"\xff\xfe\x1b[2J\"}", "application/json"); }, true},
        {"a key with a terminal command", [](auto&, auto& response) { response.set_content("{\"\\u001b]0;owned\\u0007\": 1}", "application/json"); }, true},
        {"server error", [](auto&, auto& response) { response.status = 503; }, false},
    };
    RemoteConfig::SetSource(Server.Url());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Server.Serve(ServeV1);
        FetchAndActivate();
        Server.Serve(test.Answer);
        const size_t linesBefore = RemoteConfigLines(), errorsBefore = ErrorLines.size();
        EXPECT_EQ(Fetch(), TaskStatus::Faulted);
        EXPECT_EQ(RemoteConfig::Info().LastFetchFailureReason, FetchFailureReason::Error);
        RemoteConfig::Activate();
        EXPECT_EQ(RemoteConfig::GetString("Ads"), "{\"minLevel\": 2}");
        EXPECT_EQ(RemoteConfigLines(), linesBefore + 1);
        EXPECT_EQ(ErrorLines.size(), errorsBefore + (test.IsErrorLine ? 1 : 0));
        // What the server sent is quoted, escaped: no raw byte above ASCII, no control character.
        const std::string& line = DiagnosticLog.back();
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7f; })) << line;
    }
    ExpectError("remote config: " + Server.Url());
}

// A server that never answers and a pipe that nobody writes stall alike; either way the fetch ends
// at its time limit, or at once when cancelled, and is pending no more.
TEST_F(RemoteConfigTest, AStalledSourceTimesOutOrIsCancelledAndTheFetchIsNoLongerPending) {
    Server.Serve([this](auto&, auto&) { Server.Hang(); });
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("remote-config-stalled-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto pipe = dir / "config.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string Source;
        bool Cancelled; // else it runs out of time
        std::string Problem;
    };
    const Case cases[] = {
        {Server.Url(), false, "no complete answer within 0.30 s"},
        {Server.Url(), true, "cancelled"},
        {"file://" + pipe.string(), false, "no complete answer within 0.30 s"},
        {"file://" + pipe.string(), true, "cancelled"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Source + (test.Cancelled ? ", cancelled" : ", timed out"));
        auto limits = RemoteConfig::Limits();
        limits.TotalTimeout = test.Cancelled ? 60s : 300ms; // a cancel that failed would outlast the wait below
        RemoteConfig::SetLimits(limits);
        RemoteConfig::SetSource(test.Source);
        const size_t linesBefore = RemoteConfigLines();
        std::optional<TaskStatus> outcome;
        RemoteConfig::FetchAsync(0s, [&](TaskStatus task) { outcome = task; });
        EXPECT_EQ(RemoteConfig::Info().LastFetchStatus, FetchStatus::Pending);
        EXPECT_EQ(RemoteConfig::PendingFetches(), 1u);
        if (test.Cancelled) RemoteConfig::CancelFetches();
        const auto started = std::chrono::steady_clock::now();
        while (!outcome && std::chrono::steady_clock::now() - started < 10s) {
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(outcome, TaskStatus::Faulted);
        EXPECT_EQ(RemoteConfig::PendingFetches(), 0u);
        EXPECT_EQ(RemoteConfig::Info().LastFetchFailureReason, FetchFailureReason::Error);
        ASSERT_EQ(RemoteConfigLines(), linesBefore + 1);
        EXPECT_NE(DiagnosticLog.back().find(test.Problem), std::string::npos) << DiagnosticLog.back();
    }
    std::filesystem::remove_all(dir);
}

TEST_F(RemoteConfigTest, WithoutASourceOrANetworkAFetchFailsAtOnceWithoutARequest) {
    EXPECT_EQ(Fetch(), TaskStatus::Faulted) << "no source";
    Server.Serve(ServeV1);
    RemoteConfig::SetSource(Server.Url());
    Platform->Offline = true;
    EXPECT_EQ(Fetch(), TaskStatus::Faulted) << "offline";
    EXPECT_EQ(RemoteConfig::Info().LastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_TRUE(Server.Requests().empty());
    EXPECT_EQ(Engine::Recorder::Count(RemoteConfig::RECORD_KIND, "error"), 2u);
    EXPECT_EQ(RemoteConfigLines(), 0u) << "no network is no fault of the game";
}

TEST_F(RemoteConfigTest, AFileSourceIsReadLikeADocumentFromTheServer) {
    const auto path = std::filesystem::path(::testing::TempDir()) / ("remote-config-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << DOCUMENT_V1;
    RemoteConfig::SetSource("file://" + path.string());
    FetchAndActivate();
    EXPECT_EQ(RemoteConfig::GetString("push_day"), "{\"Version\": 1}");
    std::filesystem::remove(path);
    EXPECT_EQ(Fetch(), TaskStatus::Faulted);
    EXPECT_EQ(RemoteConfig::GetString("push_day"), "{\"Version\": 1}");
}

// A check that refuses any value starting with "bad".
std::optional<std::string> RefuseBad(const std::string& value) {
    if (value.rfind("bad", 0) == 0) return "it is " + value;
    return std::nullopt;
}

std::map<std::string, std::string> StoredValues() {
    return nlohmann::json::parse(Engine::PlayerPrefs::GetString("remote_config_active")).get<std::map<std::string, std::string>>();
}

TEST(RemoteConfigActivation, EachKeyThatPassesItsCheckIsTakenAndOneThatFailsKeepsItsValueInUse) {
    const Firebase::ValueChecks checks{{"Ads", RefuseBad}, {"push_day", RefuseBad}};
    const struct {
        const char* Name;
        Firebase::ConfigValues InUse, Fetched, Active;
        std::vector<std::string> Refused;
    } cases[] = {
        {"all pass", {{"Ads", "a1"}}, {{"Ads", "a2"}, {"push_day", "p2"}}, {{"Ads", "a2"}, {"push_day", "p2"}}, {}},
        {"one fails", {{"Ads", "a1"}, {"push_day", "p1"}}, {{"Ads", "bad2"}, {"push_day", "p2"}}, {{"Ads", "a1"}, {"push_day", "p2"}}, {"Ads"}},
        {"fails with none in use", {}, {{"Ads", "bad"}}, {}, {"Ads"}},
        {"a key without a check", {}, {{"other", "bad"}}, {{"other", "bad"}}, {}},
        {"a key no longer fetched", {{"Ads", "a1"}, {"push_day", "p1"}}, {{"Ads", "a1"}}, {{"Ads", "a1"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Firebase::Activation activation = Firebase::ActivateValues(c.InUse, c.Fetched, checks);
        EXPECT_EQ(activation.Active, c.Active);
        std::vector<std::string> refused;
        for (const auto& refusal : activation.Refused) {
            refused.push_back(refusal.Key);
            EXPECT_EQ(refusal.Reason, "it is " + refusal.Value);
        }
        EXPECT_EQ(refused, c.Refused);
    }
}

TEST_F(RemoteConfigTest, ARefusedValueIsNeitherActivatedNorStoredAndIsNamedOnceForEachValue) {
    RemoteConfig::SetCheck("Ads", RefuseBad);
    RemoteConfig::SetSource(Server.Url());
    ServeDocument(R"({"Ads": "good", "push_day": "p1"})");
    FetchAndActivate();
    for (const char* bad : {"bad one", "bad one", "bad two"}) {
        ServeDocument(std::string(R"({"Ads": ")") + bad + R"(", "push_day": "p2"})");
        FetchAndActivate();
        EXPECT_EQ(RemoteConfig::GetString("Ads"), "good");
        EXPECT_EQ(RemoteConfig::GetString("push_day"), "p2") << "the other key is taken";
        EXPECT_EQ(StoredValues(), (std::map<std::string, std::string>{{"Ads", "good"}, {"push_day", "p2"}}));
    }
    EXPECT_EQ(LinesWith("remote config: the fetched \"Ads\" is refused, so its last good value stays: it is bad one"), 1u);
    EXPECT_EQ(LinesWith("it is bad two"), 1u);
    ExpectError("\"Ads\" is refused");
}

TEST_F(RemoteConfigTest, AStoredValueThatFailsTheCheckGivenLaterIsDroppedForItsDefault) {
    RemoteConfig::SetSource(Server.Url());
    RemoteConfig::SetDefaults({{"Ads", "packaged"}});
    ServeDocument(R"({"Ads": "bad, from a run without the check"})");
    FetchAndActivate();
    RemoteConfig::SetCheck("Ads", RefuseBad);
    EXPECT_EQ(RemoteConfig::GetString("Ads"), "packaged");
    EXPECT_TRUE(StoredValues().empty());
    ExpectError("remote config: the stored \"Ads\" is refused, so its default is used");
}

TEST(RemoteConfigRuns, ASecondRunStartsFromTheActivatedValuesAndTheirETag) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("remote-config-runs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    LoopbackServer server;
    server.Serve(ServeV1);
    std::optional<TaskStatus> outcome;
    auto fetch = [&] {
        outcome.reset();
        RemoteConfig::FetchAsync(0s, [&](TaskStatus task) { outcome = task; });
        for (int i = 0; i < 10000 && !outcome; ++i) {
            Engine::Runtime::Frame(1.0f / 60);
            std::this_thread::sleep_for(1ms);
        }
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "second run");
        Engine::World world;
        Engine::Platform::Install(std::make_unique<Engine::HeadlessPlatform>());
        Engine::PlayerPrefs::Open(dir);
        RemoteConfig::SetLimits({});
        RemoteConfig::SetSource(server.Url());
        if (run == 1) {
            EXPECT_EQ(RemoteConfig::GetString("Ads"), "{\"minLevel\": 2}") << "before any fetch";
            EXPECT_GT(RemoteConfig::Info().FetchTime.time_since_epoch().count(), 0);
        }
        fetch();
        EXPECT_EQ(outcome, TaskStatus::Completed);
        RemoteConfig::Activate();
        EXPECT_EQ(RemoteConfig::GetString("Ads"), "{\"minLevel\": 2}");
        Engine::PlayerPrefs::Close();
    }
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"", "\"v1\""})) << "the second run asks only whether it changed";
    std::filesystem::remove_all(dir);
}

// Starts of the game on one data dir, each in a world of its own, with its diagnostics kept.
class RemoteConfigStarts : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = std::filesystem::path(::testing::TempDir()) / ("remote-config-starts-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Dir);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    // One start: `body` runs once the client is set up as the game sets it up.
    void Start(const std::function<void()>& body = [] {}) {
        Engine::World world;
        Engine::Diagnostics::SetSink([this](const std::string& line) { Lines.push_back(line); });
        Engine::Platform::Install(std::make_unique<Engine::HeadlessPlatform>());
        Engine::PlayerPrefs::Open(Dir);
        Firebase::FetchLimits limits;
        limits.MinInterval = 0s;
        RemoteConfig::SetLimits(limits);
        RemoteConfig::SetSource(Server.Url());
        RemoteConfig::SetDefaults({{"Ads", "packaged"}});
        body();
        Engine::PlayerPrefs::Close();
        Engine::Diagnostics::SetSink(nullptr);
    }
    void FetchAndActivate() {
        std::optional<TaskStatus> outcome;
        RemoteConfig::FetchAsync(0s, [&](TaskStatus task) { outcome = task; });
        for (int i = 0; i < 10000 && !outcome; ++i) {
            Engine::Runtime::Frame(1.0f / 60);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(outcome, TaskStatus::Completed);
        RemoteConfig::Activate();
    }
    // Serves {"Ads": ads} with the ETag `tag`, and 304 to a request that holds it.
    void ServeTagged(const std::string& ads, const std::string& tag) {
        Server.Serve([ads, tag](const httplib::Request& request, httplib::Response& response) {
            if (!tag.empty() && request.get_header_value("If-None-Match") == tag) {
                response.status = 304;
                return;
            }
            if (!tag.empty()) response.set_header("ETag", tag);
            response.set_content(nlohmann::json{{"Ads", ads}}.dump(), "application/json");
        });
    }
    std::string Ads() const { return RemoteConfig::GetString("Ads").value_or("(none)"); }
    size_t RollbackLines() const {
        return std::count_if(Lines.begin(), Lines.end(), [](const std::string& line) { return line.find("are used again") != std::string::npos; });
    }

    std::filesystem::path Dir;
    LoopbackServer Server;
    std::vector<std::string> Lines;
};

TEST_F(RemoteConfigStarts, TwoStartsAfterAnActivationThatNeverReachAPlayableBoardGoBackToTheValuesBeforeIt) {
    ServeTagged("v1", "\"v1\"");
    Start([&] { FetchAndActivate(); }); // the first activation ever: before it, the defaults
    Start();
    Start();
    EXPECT_EQ(RollbackLines(), 0u);
    Start([&] {
        EXPECT_EQ(Ads(), "packaged") << "the third start goes back";
        FetchAndActivate();
        EXPECT_EQ(Ads(), "packaged") << "an unchanged answer keeps the rollback";
        ServeTagged("v1", "");
        FetchAndActivate();
        EXPECT_EQ(Ads(), "packaged") << "nor does the same document come back in full";
        ServeTagged("v2", "\"v2\"");
        FetchAndActivate();
        EXPECT_EQ(Ads(), "v2") << "a new one is tried";
    });
    EXPECT_EQ(RollbackLines(), 1u);
    Start([&] { EXPECT_EQ(Ads(), "v2"); });
}

TEST_F(RemoteConfigStarts, AConfirmedActivationStaysAndTheNextOneGoesBackToIt) {
    ServeTagged("v1", "\"v1\"");
    Start([&] {
        FetchAndActivate();
        RemoteConfig::ConfirmActivation();
    });
    ServeTagged("v2", "\"v2\"");
    Start([&] {
        EXPECT_EQ(Ads(), "v1");
        FetchAndActivate();
    });
    Start([&] { RemoteConfig::ConfirmActivation(); });
    for (int start = 0; start < 3; ++start) Start([&] { EXPECT_EQ(Ads(), "v2") << "confirmed in a later start"; });
    EXPECT_EQ(RollbackLines(), 0u);

    ServeTagged("v3", "\"v3\"");
    Start([&] { FetchAndActivate(); });
    ServeTagged("v4", "\"v4\"");
    Start([&] { FetchAndActivate(); }); // a second activation on the same trial
    Start();
    Start([&] { EXPECT_EQ(Ads(), "v4"); });
    Start([&] { EXPECT_EQ(Ads(), "v2") << "back to the last values confirmed"; });
    EXPECT_EQ(RollbackLines(), 1u);
}

TEST_F(RemoteConfigStarts, AStoredFetchTimeTheClockCannotHoldReadsAsNever) {
    ServeTagged("v1", "\"v1\"");
    for (const char* damaged : {"99999999999", "-99999999999", "soon"}) {
        SCOPED_TRACE(damaged);
        Start([&] {
            FetchAndActivate();
            RemoteConfig::ConfirmActivation();
            Engine::PlayerPrefs::SetString("remote_config_fetch_time", damaged);
        });
        Start([&] {
            EXPECT_EQ(RemoteConfig::Info().FetchTime, Engine::WallClock::TimePoint{});
            EXPECT_EQ(Ads(), "v1") << "the values stay";
        });
    }
}

TEST(FetchSource, OnlySafeAddressesAreAccepted) {
    const std::pair<const char*, bool> cases[] = {
        {"https://cdn.example.com/tintrove/config.json", true},
        {"http://127.0.0.1:8080/config.json", true},
        {"http://localhost:8080/config.json", true},
        {"http://[::1]:8080/config.json", true},
        {"file:///srv/config.json", true},
        {"http://example.com/config.json", false},
        {"http://127.0.0.1.example.com/config.json", false},
        {"http://10.0.0.1/config.json", false},
        {"https://user:secret@cdn.example.com/config.json", false},
        {"ftp://cdn.example.com/config.json", false},
        {"config.json", false},
        {"file://config.json", false},
        {"file:///srv/my config.json", false},
        {"https:///config.json", false},
    };
    for (const auto& [url, accepted] : cases) {
        std::string problem;
        EXPECT_EQ(Net::FetchSource::Parse(url, problem).has_value(), accepted) << url << ": " << problem;
        EXPECT_EQ(problem.empty(), accepted) << url;
    }
    std::string problem;
    EXPECT_EQ(Net::FetchSource::Parse("file:///srv/my%20config.json", problem)->Path, "/srv/my config.json");
}

} // namespace
