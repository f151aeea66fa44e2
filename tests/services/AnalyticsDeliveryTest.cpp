#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Workers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/store/PlayerPrefs.h"
#include "services/AnalyticsController.h"
#include "services/AnalyticsDelivery.h"
#include "services/AnalyticsQueue.h"
#include "support/EngineFixture.h"
#include "support/LoopbackCollector.h"

namespace {
using namespace std::chrono_literals;
using Answer = LoopbackCollector::Answer;

const std::string GAME_HEADERS = "Content-Type, Content-Encoding, " + AnalyticsDelivery::BATCH_HEADER + ", " + AnalyticsDelivery::DROPPED_HEADER;

class AnalyticsDeliveryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::OpenInMemory();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        Dir = std::filesystem::path(::testing::TempDir()) /
              ("analytics-" + std::to_string(::getpid()) + "-" + test->name() + (test->value_param() ? test->value_param() : ""));
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        StartGame();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(Dir);
    }
    void StartGame() {
        Settings.Endpoint = Collector.Url();
        AnalyticsDelivery::Start(Dir, Settings);
        Controller = Engine::GameObject::Create("Analytics")->AddComponent<AnalyticsController>();
        Frames(1); // its start: the login event
    }
    // A kill: the world goes without the quit path, and a new run starts on the same folder.
    void KillAndRestart() {
        World.reset();
        World.emplace();
        Engine::Platform::Install(std::make_unique<Engine::HeadlessPlatform>());
        Engine::PlayerPrefs::OpenInMemory();
        Consent::AnswerUsage(true);
        StartGame();
    }
    void Log(int count, const std::string& name = "level_start") {
        for (int i = 0; i < count; ++i) Controller->LogEvent(name, "level", i);
    }
    // A frame, every transfer it started run to its end, and the frame that takes their answers.
    void Deliver() {
        Frames(1);
        ASSERT_TRUE(Engine::Workers::WaitUntilIdle(15s));
        Frames(1);
    }
    std::vector<nlohmann::json> Counted() {
        std::vector<nlohmann::json> lines;
        for (const auto& batch : Collector.Batches()) lines.insert(lines.end(), batch.Lines.begin(), batch.Lines.end());
        return lines;
    }

    LoopbackCollector Collector{GAME_HEADERS};
    AnalyticsDelivery::Settings Settings{"", 5, 30, 3, 5};
    std::filesystem::path Dir;
    AnalyticsController* Controller = nullptr;
};

TEST_F(AnalyticsDeliveryTest, BatchesArriveWholeInOrderWithEveryFieldAndTheRestAfterTheInterval) {
    Log(11); // with the login: 12, so two full batches and two waiting
    Deliver();
    Deliver();
    ASSERT_EQ(Counted().size(), 10u);
    Seconds(29);
    Deliver();
    EXPECT_EQ(Counted().size(), 10u) << "two events wait for the interval";
    Seconds(1);
    Deliver();
    const auto lines = Counted();
    ASSERT_EQ(lines.size(), 12u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].dump());
        EXPECT_EQ(lines[i]["seq"], i + 1);
        EXPECT_EQ(lines[i]["event"], i == 0 ? "login" : "level_start");
        if (i) {
            EXPECT_EQ(lines[i]["parameters"]["level"], double(i - 1));
        }
        EXPECT_EQ(lines[i]["schema"], AnalyticsDelivery::SCHEMA_VERSION);
        EXPECT_EQ(lines[i]["build"], TINTROVE_VERSION);
        EXPECT_EQ(lines[i]["session"], 1);
        EXPECT_EQ(lines[i]["install"].get<std::string>().size(), 32u);
        EXPECT_EQ(lines[i]["install"], lines[0]["install"]);
        EXPECT_TRUE(lines[i]["time"].is_string());
    }
    for (const auto& batch : Collector.Batches()) {
        EXPECT_EQ(batch.Encoding, "gzip");
        EXPECT_EQ(batch.Dropped, "0");
    }
    EXPECT_EQ(Collector.Requests(), 3);
}

TEST_F(AnalyticsDeliveryTest, ABatchStaysWithinItsSizeAndPauseSendsWhatWaits) {
    Settings.BatchEvents = 1000;
    AnalyticsDelivery::Start(Dir, Settings); // the login waits unwritten, and is gone
    for (int i = 0; i < 40; ++i) Controller->LogEvent("big", "text", std::string(4000, 'a' + i % 26));
    Engine::Lifecycle::BroadcastPause(true);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Engine::Workers::WaitUntilIdle(15s));
        Frames(1);
        Engine::Lifecycle::BroadcastPause(true);
    }
    ASSERT_GE(Collector.Batches().size(), 3u);
    size_t lines = 0;
    for (const auto& batch : Collector.Batches()) {
        size_t bytes = 0;
        for (const auto& line : batch.Lines) bytes += line.dump().size() + 1;
        EXPECT_LE(bytes, AnalyticsDelivery::MAX_BATCH_BYTES);
        lines += batch.Lines.size();
    }
    EXPECT_EQ(lines, 40u);
}
} // namespace
