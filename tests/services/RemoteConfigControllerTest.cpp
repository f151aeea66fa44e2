#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "ads/AdsManager.h"
#include "engine/resources/Resources.h"
#include "engine/platform/Recorder.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "sdk/notifications/DeviceNotifications.h"
#include "services/FireBaseRemoteConfigController.h"
#include "support/GameFixture.h"
#include "support/LoopbackServer.h"
#include "support/NoonClock.h"

using Firebase::RemoteConfig;
using Sloshkit::AdsManager;
using Sloshkit::FireBaseRemoteConfigController;
using namespace std::chrono_literals;

namespace {

// An ads set-up unlike the packaged one (minimum level 0, step 1), so its arrival shows.
const std::string REMOTE_ADS = R"({"minLevel": 4, "stepShowFullAds": 3, "data": [{"network": "unity", "active": 1}]})";
const std::string PUSH_DAY = R"({"Version": 2, "pushData": [{"id": 7, "title": "Come back", "body": "The tubes wait", "deliveryHour": 24}]})";

std::string Document(const std::string& ads, const std::string& pushDay) {
    nlohmann::json document = {{"Ads", ads}};
    if (!pushDay.empty()) document["push_day"] = pushDay;
    return document.dump();
}

// Runs frames paced by real time until `count` fetches have ended, then the frame of the hand-over.
void WaitForFetches(size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (Engine::Recorder::Count(RemoteConfig::RECORD_KIND) < count && std::chrono::steady_clock::now() < deadline) {
        Engine::Runtime::Frame(1.0f / 60);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_GE(Engine::Recorder::Count(RemoteConfig::RECORD_KIND), count);
    for (int i = 0; i < 2; ++i) Engine::Runtime::Frame(1.0f / 60);
}

class RemoteConfigControllerTest : public GameFixture {
protected:
    void ServeDocument(const std::string& document) {
        Server.Serve([document](auto&, httplib::Response& response) { response.set_content(document, "application/json"); });
        RemoteConfig::SetSource(Server.Url());
    }
    AdsManager& Ads() { return *AdsManager::Instance(); }
    FireBaseRemoteConfigController& Controller() { return *Engine::SceneManager::FindObjectOfType<FireBaseRemoteConfigController>(); }
    // One more fetch, run to the frame of its hand-over.
    void FetchAgain() {
        const size_t before = Engine::Recorder::Count(RemoteConfig::RECORD_KIND);
        Controller().FetchDataAsync(0);
        WaitForFetches(before + 1);
    }
    static void NoMinimumInterval() {
        auto limits = RemoteConfig::Limits();
        limits.MinInterval = 0s;
        RemoteConfig::SetLimits(limits);
    }
    size_t LinesWith(const std::string& part) const {
        return std::count_if(DiagnosticLog.begin(), DiagnosticLog.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    std::map<std::string, std::string> StoredValues() const {
        return nlohmann::json::parse(Engine::PlayerPrefs::GetString("remote_config_active")).get<std::map<std::string, std::string>>();
    }

    LoopbackServer Server;
};

TEST_F(RemoteConfigControllerTest, AFetchedDocumentSetsUpTheAdsAndThePushesOnTheFrameAfterTheFetch) {
    ServeDocument(Document(REMOTE_ADS, PUSH_DAY));
    MoveClockToLocalNoon();
    StartAt(0);
    WaitForFetches(1);
    EXPECT_EQ(Engine::Recorder::Count(RemoteConfig::RECORD_KIND, "success"), 1u);
    EXPECT_TRUE(Ads().IsInited);
    EXPECT_EQ(Ads().MinLevelShowAds(), 4) << "activated before the hand-over reads it";
    EXPECT_EQ(Ads().StepShowFullAds(), 3);
    const auto pushes = Notifications::Device::List();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].Title, "Come back");
    EXPECT_NEAR(std::chrono::duration<double>(pushes[0].FireTime - Engine::WallClock::Now()).count(), 24 * 3600, 60);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("setup_push_day_version"), 2);
    auto* controller = Engine::SceneManager::FindObjectOfType<FireBaseRemoteConfigController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->GetGameObject().GetScene()->IsPersistent()) << "it outlives the stages";
}

TEST_F(RemoteConfigControllerTest, OfflineTheFirstRunHandsThePackagedAdsSetUpOn) {
    ServeDocument(Document(REMOTE_ADS, PUSH_DAY));
    Platform->Offline = true;
    StartAt(0);
    WaitForFetches(1);
    EXPECT_EQ(Engine::Recorder::Count(RemoteConfig::RECORD_KIND, "error"), 1u);
    EXPECT_TRUE(Server.Requests().empty());
    EXPECT_TRUE(Ads().IsInited);
    EXPECT_EQ(Ads().MinLevelShowAds(), 0) << "the packaged AdsConfig";
    EXPECT_EQ(Ads().StepShowFullAds(), 1);
    EXPECT_EQ(RemoteConfig::GetString(FireBaseRemoteConfigController::KEY_PUSH_DAY), std::nullopt) << "push_day has no default";
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("setup_push_day_version"));
    EXPECT_TRUE(Notifications::Device::List().empty());
}

TEST_F(RemoteConfigControllerTest, EachValueIsHandedOnByItself) {
    ServeDocument(Document(REMOTE_ADS, "{\"Version\": 1, \"pushData\": [{\"id\": "));
    ExpectError("\"push_day\" is refused");
    StartAt(0);
    WaitForFetches(1);
    EXPECT_EQ(Ads().MinLevelShowAds(), 4) << "a malformed push_day does not hold up the ads set-up";
}

TEST_F(RemoteConfigControllerTest, AMalformedAdsValueWithNoSetUpInUseFallsBackToThePackagedOneWithOneLine) {
    ServeDocument(Document("{\"minLevel\": ", ""));
    ExpectError("\"Ads\" is refused");
    StartAt(0);
    WaitForFetches(1);
    EXPECT_TRUE(Ads().IsInited);
    EXPECT_EQ(Ads().StepShowFullAds(), 1) << "the packaged AdsConfig";
    size_t lines = std::count_if(ErrorLines.begin(), ErrorLines.end(), [](const std::string& line) { return line.find("\"Ads\"") != std::string::npos; });
    EXPECT_EQ(lines, 1u);
}

TEST_F(RemoteConfigControllerTest, ARefusedValueLeavesTheLastGoodOneInUseAndInTheStore) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const struct {
        const char* Name;
        std::string Ads, PushDay, Refused;
    } cases[] = {
        {"Ads of the wrong types", R"({"minLevel": "4", "data": [{"network": "unity", "active": 1}]})", PUSH_DAY, "Ads"},
        {"Ads that is not JSON", R"({"minLevel": 4, "data": [)", PUSH_DAY, "Ads"},
        {"Ads with a number past 32 bits", R"({"stepShowFullAds": 99999999999})", PUSH_DAY, "Ads"},
        {"Ads 200,000 arrays deep", deep, PUSH_DAY, "Ads"},
        {"Ads deep in a key it does not read", R"({"data": [], "note": [[[[[[[[[[[]]]]]]]]]]]})", PUSH_DAY, "Ads"},
        {"Ads null", "null", PUSH_DAY, "Ads"},
        {"push_day of the wrong types", REMOTE_ADS, R"({"Version": 3, "pushData": [{"id": "7"}]})", "push_day"},
        {"push_day 200,000 arrays deep", REMOTE_ADS, deep, "push_day"},
    };
    NoMinimumInterval();
    ServeDocument(Document(REMOTE_ADS, PUSH_DAY));
    StartAt(0);
    WaitForFetches(1);
    ExpectError("is refused, so its last good value stays");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const size_t linesBefore = LinesWith("\"" + c.Refused + "\" is refused");
        ServeDocument(Document(c.Ads, c.PushDay));
        FetchAgain();
        FetchAgain(); // the same value again, refused without a second line
        EXPECT_EQ(LinesWith("\"" + c.Refused + "\" is refused"), linesBefore + 1);
        EXPECT_EQ(RemoteConfig::GetString(FireBaseRemoteConfigController::KEY_ADS), REMOTE_ADS);
        EXPECT_EQ(RemoteConfig::GetString(FireBaseRemoteConfigController::KEY_PUSH_DAY), PUSH_DAY);
        EXPECT_EQ(StoredValues(), (std::map<std::string, std::string>{{"Ads", REMOTE_ADS}, {"push_day", PUSH_DAY}}));
        EXPECT_TRUE(Ads().IsInited);
        EXPECT_EQ(Ads().StepShowFullAds(), 3) << "the last good set-up stays in force";
    }
    ServeDocument(Document(R"({"data": []})", PUSH_DAY));
    FetchAgain();
    EXPECT_EQ(StoredValues().at("Ads"), R"({"data": []})") << "no networks is the operator's off switch, not a fault";
    EXPECT_FALSE(Ads().IsInited);
}

TEST_F(RemoteConfigControllerTest, AdvancingTheWallClockPastThePeriodFetchesOnceAndNothingIsThrottled) {
    ServeDocument(Document(REMOTE_ADS, PUSH_DAY));
    StartAt(0);
    WaitForFetches(1);
    const auto period = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::duration<float>(Controller().FetchMinutes * 60));
    Engine::WallClock::Advance(period - 5s);
    Frames(30);
    EXPECT_EQ(Engine::Recorder::Count(RemoteConfig::RECORD_KIND), 1u) << "not yet";
    Engine::WallClock::Advance(10s);
    WaitForFetches(2);
    Frames(60);
    EXPECT_EQ(Engine::Recorder::Count(RemoteConfig::RECORD_KIND), 2u);

    Engine::Runtime::Pause(true); // hours in the background
    Engine::WallClock::Advance(std::chrono::hours(5));
    Engine::Runtime::Pause(false);
    EXPECT_EQ(RemoteConfig::PendingFetches(), 1u) << "the fetch starts as the game comes back";
    WaitForFetches(3);
    Frames(60);
    EXPECT_EQ(Engine::Recorder::Count(RemoteConfig::RECORD_KIND), 3u);
    EXPECT_EQ(Engine::Recorder::Count(RemoteConfig::RECORD_KIND, "throttled"), 0u);
}

TEST_F(RemoteConfigControllerTest, AnUnchangedOrAWaitAnswerIsSaidOnceWithTheNextFetch) {
    NoMinimumInterval();
    std::atomic<int> status{200};
    Server.Serve([&](auto&, httplib::Response& response) {
        response.status = status;
        if (status == 429) response.set_header("Retry-After", "120");
        if (status == 200) response.set_content(Document(REMOTE_ADS, ""), "application/json");
    });
    RemoteConfig::SetSource(Server.Url());
    StartAt(0);
    Controller().FetchMinutes = 30; // no fetch of the period comes between these
    WaitForFetches(1);
    status = 304;
    for (int i = 0; i < 3; ++i) FetchAgain();
    EXPECT_EQ(LinesWith("HTTP 304"), 1u);
    EXPECT_EQ(LinesWith("next fetch at "), 1u);
    status = 429;
    FetchAgain();
    FetchAgain(); // throttled on this side: no request, no line
    EXPECT_EQ(LinesWith("HTTP 429"), 1u);
    EXPECT_EQ(Server.Requests().size(), 5u);
    status = 200;
    Engine::WallClock::Advance(121s);
    FetchAgain();
    status = 304;
    FetchAgain();
    EXPECT_EQ(LinesWith("HTTP 304"), 2u) << "said again after another answer";
    EXPECT_EQ(Ads().MinLevelShowAds(), 4);
}

TEST_F(RemoteConfigControllerTest, EachFetchGivesUpBeforeTheNextStartsSoAHangingServerNeverStacksThem) {
    auto limits = RemoteConfig::Limits();
    limits.MinInterval = 0s;
    RemoteConfig::SetLimits(limits);
    Server.Serve([this](auto&, auto&) { Server.Hang(); });
    RemoteConfig::SetSource(Server.Url());
    RegisterGameScenes();
    Engine::SceneManager::LoadScene("Load");
    auto* controller = Engine::SceneManager::FindObjectOfType<FireBaseRemoteConfigController>();
    ASSERT_NE(controller, nullptr);
    controller->FetchMinutes = 0.02f; // every 1.2 s of game time
    size_t mostPending = 0;
    // Real time runs at least as fast as game time here, so a stacked fetch could not hide.
    for (int frame = 0; frame < 210; ++frame) {
        Frames(1);
        mostPending = std::max(mostPending, RemoteConfig::PendingFetches());
        std::this_thread::sleep_for(std::chrono::microseconds(1000000 / 60));
    }
    EXPECT_EQ(mostPending, 1u);
    EXPECT_GE(Server.Requests().size(), 2u);
    EXPECT_GE(Engine::Recorder::Count(RemoteConfig::RECORD_KIND, "error"), 2u) << "each timed out";
}

// Without the packaged AdsConfig, in a resource folder of the test's own.
class RemoteConfigWithoutResourcesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::OpenInMemory();
        Folder = std::filesystem::path(::testing::TempDir()) / ("remote-config-resources-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        Engine::Resources::SetRoot(Folder);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Resources::SetRoot(TINTROVE_SOURCE_RESOURCES);
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(Folder);
    }
    std::filesystem::path Folder;
};

TEST_F(RemoteConfigWithoutResourcesTest, APackagedSetUpThatDoesNotMapIsSaidSoAndNoneIsUsed) {
    std::ofstream(Folder / "AdsConfig.json") << R"({"minLevel": "one"})";
    Platform->Offline = true;
    ExpectError("remote config: the packaged \"AdsConfig\" is not an ads set-up");
    Engine::GameObject::Create("FireBaseRemoteConfig")->AddComponent<FireBaseRemoteConfigController>();
    WaitForFetches(1);
    EXPECT_EQ(RemoteConfig::GetString(FireBaseRemoteConfigController::KEY_ADS), std::nullopt);
    EXPECT_FALSE(AdsManager::Instance()->IsInited);
    EXPECT_EQ(ErrorLines.size(), 1u);
}

TEST_F(RemoteConfigWithoutResourcesTest, ItStillFetchesAndHandsTheRemoteSetUpOn) {
    std::ofstream(Folder / "remote.json") << Document(REMOTE_ADS, "");
    RemoteConfig::SetSource("file://" + (Folder / "remote.json").string());
    Engine::GameObject::Create("FireBaseRemoteConfig")->AddComponent<FireBaseRemoteConfigController>();
    WaitForFetches(1);
    EXPECT_EQ(Engine::Recorder::Count(RemoteConfig::RECORD_KIND, "success"), 1u);
    EXPECT_EQ(AdsManager::Instance()->MinLevelShowAds(), 4);
}

TEST(RemoteConfigMessages, EachOutcomeAndStatusHasItsMessage) {
    using Firebase::ConfigInfo;
    using Firebase::FetchFailureReason;
    using Firebase::FetchStatus;
    EXPECT_EQ(FireBaseRemoteConfigController::TaskMessage(Firebase::TaskStatus::Canceled), "Fetch canceled.");
    EXPECT_EQ(FireBaseRemoteConfigController::TaskMessage(Firebase::TaskStatus::Faulted), "Fetch encountered an error.");
    EXPECT_EQ(FireBaseRemoteConfigController::TaskMessage(Firebase::TaskStatus::Completed), "Fetch completed successfully!");
    const auto at = Engine::WallClock::TimePoint(std::chrono::seconds(1798000000)); // 2026-12-23T04:26:40Z
    const std::pair<ConfigInfo, std::optional<std::string>> cases[] = {
        {{at, {}, FetchStatus::Success, FetchFailureReason::Invalid}, "Remote data loaded and ready (last fetch time 2026-12-23T04:26:40Z)."},
        {{{}, at, FetchStatus::Failure, FetchFailureReason::Throttled}, "Fetch throttled until 2026-12-23T04:26:40Z"},
        {{{}, {}, FetchStatus::Failure, FetchFailureReason::Error}, "Fetch failed for unknown reason"},
        {{{}, {}, FetchStatus::Failure, FetchFailureReason::Invalid}, std::nullopt},
        {{{}, {}, FetchStatus::Pending, FetchFailureReason::Invalid}, "Latest Fetch call still pending."},
    };
    for (const auto& [info, message] : cases) EXPECT_EQ(FireBaseRemoteConfigController::StatusMessage(info), message);
}

TEST(RemoteConfigMessages, AQuietAnswerSaysWhenTheNextRequestGoesOut) {
    using Firebase::ConfigInfo;
    using Firebase::FetchFailureReason;
    using Firebase::FetchStatus;
    const auto at = Engine::WallClock::TimePoint(std::chrono::seconds(1798000000)); // 2026-12-23T04:26:40Z
    const auto period = std::chrono::minutes(30);
    const struct {
        ConfigInfo Info;
        std::optional<std::string> Line;
    } cases[] = {
        {{{}, {}, FetchStatus::Success, FetchFailureReason::Invalid, 304},
         "remote config: the server has no newer document (HTTP 304), so the values in use stay; next fetch at 2026-12-23T04:26:40Z"},
        {{{}, at - 10min, FetchStatus::Failure, FetchFailureReason::Throttled, 429},
         "remote config: the server asks to wait until 2026-12-23T04:16:40Z (HTTP 429), so the values in use stay; next fetch at 2026-12-23T04:26:40Z"},
        {{{}, at + 31min, FetchStatus::Failure, FetchFailureReason::Throttled, 429}, // past the next period: the one after
         "remote config: the server asks to wait until 2026-12-23T04:57:40Z (HTTP 429), so the values in use stay; next fetch at 2026-12-23T05:26:40Z"},
        {{{}, {}, FetchStatus::Success, FetchFailureReason::Invalid, 200}, std::nullopt},
        {{{}, {}, FetchStatus::Failure, FetchFailureReason::Error, 503}, std::nullopt},
        {{{}, at + 31min, FetchStatus::Failure, FetchFailureReason::Throttled, 0}, std::nullopt}, // throttled here, no answer
    };
    for (const auto& c : cases) EXPECT_EQ(FireBaseRemoteConfigController::QuietAnswerLine(c.Info, at, period), c.Line);
}

} // namespace
