#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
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

    LoopbackServer Server;
};

TEST_F(RemoteConfigControllerTest, AFetchedDocumentSetsUpTheAdsAndThePushesOnTheFrameAfterTheFetch) {
    ServeDocument(Document(REMOTE_ADS, PUSH_DAY));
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
    ExpectError("\"push_day\" is not a push schedule");
    StartAt(0);
    WaitForFetches(1);
    EXPECT_EQ(Ads().MinLevelShowAds(), 4) << "a malformed push_day does not hold up the ads set-up";
}

TEST_F(RemoteConfigControllerTest, AMalformedAdsValueWithNoSetUpInUseFallsBackToThePackagedOneWithOneLine) {
    ServeDocument(Document("{\"minLevel\": ", ""));
    ExpectError("\"Ads\" is not an ads set-up, so the packaged one is used");
    StartAt(0);
    WaitForFetches(1);
    EXPECT_TRUE(Ads().IsInited);
    EXPECT_EQ(Ads().StepShowFullAds(), 1) << "the packaged AdsConfig";
    size_t lines = std::count_if(ErrorLines.begin(), ErrorLines.end(), [](const std::string& line) { return line.find("\"Ads\"") != std::string::npos; });
    EXPECT_EQ(lines, 1u);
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

} // namespace
