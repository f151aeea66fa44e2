/*
 * Tests the game's root object and what depends on it: screen shape, start-up, saving, stage
 * switches, singletons and debug output. Most tests start the game with StartAt, act through
 * GameController's static members or the engine runtime, and step frames until the effect is due.
 * Scenes, log sinks and singleton state are shared by the process, so the tests that install a
 * sink or use the singleton clear it again at their end.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "puzzle/GameConfig.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/Preference.h"
#include "shell/GameController.h"
#include "shell/MPHelper.h"
#include "shell/ScreenManager.h"
#include "shell/Singleton.h"
#include "support/GameFixture.h"

namespace {
class StartupTest : public GameFixture {};

TEST_F(StartupTest, ScreenShapesGiveTheVisibleCanvasSize) {
    // The expected sizes keep the screen's proportions. 1536 x 2048 is fitted by height: 1920 /
    // 2048 = 0.9375, and 1536 x 0.9375 = 1440. 1080 x 2340 is fitted by width and so gains height.
    // A screen of exactly 1080 x 1920 counts as wide.
    struct Case {
        Engine::Vector2 Screen;
        bool Wide;
        Engine::Vector2 Truly;
    } cases[] = {
        {{1080, 1920}, true, {1080, 1920}},
        {{1080, 2340}, false, {1080, 2340}},
        {{1536, 2048}, true, {1440, 1920}},
    };
    for (const Case& c : cases) {
        // Changed between calls with no restart, so both functions have to work from the current
        // screen each time.
        Platform->Screen = c.Screen;
        EXPECT_EQ(GameController::WidePhone(), c.Wide);
        EXPECT_NEAR(GameController::TrulySizeScreen().x, c.Truly.x, 0.01f);
        EXPECT_NEAR(GameController::TrulySizeScreen().y, c.Truly.y, 0.01f);
    }
}

TEST_F(StartupTest, TheStorePageAddressComesFromTheSettings) {
    EXPECT_EQ(GameController::LinkGame(), "https://play.google.com/store/apps/details?id=com.sloshkit.tintrove");
}

TEST_F(StartupTest, TheRootPublishesItsControllersSwitchesTheLogOffAndOpensThePlayStage) {
    // Switched on first, so that finding it off afterwards shows that starting the game did it.
    Engine::Debug::SetLogEnabled(true);
    StartAt(0);
    EXPECT_FALSE(Engine::Debug::IsLogEnabled());
    EXPECT_TRUE(GameController::ScreenManager && GameController::AudioController && GameController::AnalyticsController &&
                GameController::PrefabController && GameController::AdsController);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
    EXPECT_TRUE(Platform->NeverSleep());
    EXPECT_EQ(GameController::ScreenManager->GameScene, ScreenManager::GAME_SCENE::PLAY);
    EXPECT_EQ(GameController::ScreenManager->CurrentStage.Get(), Play());
    // The root survived the scene load.
    Engine::Scene* survivors = Engine::SceneManager::LoadedScenes().front();
    // The persistent scene comes first in the list of loaded scenes; everything below relies on
    // that.
    ASSERT_TRUE(survivors->IsPersistent());
    EXPECT_EQ(GameController::ScreenManager->GetGameObject().GetScene(), survivors);
    // The screen manager's object is a direct child of the root, so its parent is the object that
    // carries GameController.
    float before = GameController::ScreenManager->GetGameObject().Parent()->GetComponent<GameController>()->TimeRWAds;
    Frames(60);
    // Sixty frames make one second, and the timer counts down by that much.
    EXPECT_NEAR(GameController::ScreenManager->GetGameObject().Parent()->GetComponent<GameController>()->TimeRWAds, before - 1, 1e-3f);
}

TEST_F(StartupTest, EveryPauseOrResumeReportAndTheQuitSaveTheRecord) {
    StartAt(0);
    // Reads the stored text anew at each call, so the checks see what was saved and not the record
    // in memory.
    auto stored = [] { return Engine::PlayerPrefs::GetString(Preference::DATA); };
    // The value changes before each event. Had it stayed 11, the text left by the first save would
    // satisfy the later checks as well.
    Preference::Instance().DataGame.Coin = 11;
    EXPECT_EQ(stored().find("<Coin>11</Coin>"), std::string::npos) << "a change alone does not save";
    Engine::Runtime::Pause(true);
    EXPECT_NE(stored().find("<Coin>11</Coin>"), std::string::npos);
    Preference::Instance().DataGame.Coin = 12;
    // Coming back from a pause saves too, not only going into one.
    Engine::Runtime::Pause(false);
    EXPECT_NE(stored().find("<Coin>12</Coin>"), std::string::npos);
    Preference::Instance().DataGame.Coin = 13;
    Engine::Runtime::Quit();
    EXPECT_NE(stored().find("<Coin>13</Coin>"), std::string::npos);
}

// Stages of a test game: a main and a play scene whose controllers count their openings.
struct CountingMain : MainController {
    // Static, because the scene's factory creates the controller and the count must be readable
    // without an instance, even after its scene is gone.
    static inline int Opened = 0;
    void OnStageOpen() override { ++Opened; }
};

TEST_F(StartupTest, ASecondSwitchCancelsTheFirstAndOpeningLoadKeepsTheStage) {
    StartAt(0);
    // The count outlives a test, so it is set back before use.
    CountingMain::Opened = 0;
    Engine::SceneManager::Register("Main", [] { Engine::GameObject::Create("Main")->AddComponent<CountingMain>(); });
    ScreenManager& screens = *GameController::ScreenManager;
    bool called = false;
    screens.OpenStage(ScreenManager::GAME_SCENE::MAIN);
    // No frame runs between the two requests, so the switch to MAIN is still pending when this one
    // replaces it.
    screens.OpenStage(ScreenManager::GAME_SCENE::PLAY, [&] { called = true; });
    Frames(40);
    EXPECT_EQ(CountingMain::Opened, 0);
    EXPECT_TRUE(called);
    EXPECT_EQ(screens.CurrentStage.Get(), Play());
    // The cancelled switch leaves no trace: the previous scene is PLAY, not MAIN.
    EXPECT_EQ(screens.PreviouScene, ScreenManager::GAME_SCENE::PLAY);

    screens.OpenStage(ScreenManager::GAME_SCENE::MAIN);
    Frames(5);
    EXPECT_EQ(CountingMain::Opened, 1);
    StageController* main = screens.CurrentStage.Get();
    // This scene has an object but no stage controller, so opening it gives the screen manager
    // nothing to take as its new stage.
    Engine::SceneManager::Register("Load", [] { Engine::GameObject::Create("EmptyLoad"); });
    screens.OpenStage(ScreenManager::GAME_SCENE::LOAD);
    Frames(5);
    EXPECT_EQ(screens.GameScene, ScreenManager::GAME_SCENE::LOAD);
    // The reference turns false by itself once the main stage is destroyed.
    EXPECT_FALSE(screens.CurrentStage) << "the main stage's scene is gone; no new stage was set";
    (void)main;
}

} // namespace
namespace ShellTests {
// Lives in a named namespace because that name becomes part of the object's name and the log
// message, both of which the test compares as "ShellTests.Service".
class Service : public Singleton<Service> {};
} // namespace ShellTests
namespace {
using ShellTests::Service;

TEST_F(StartupTest, ASingletonIsCreatedOnceKeptAcrossLoadsAndGoneForGoodOnceDestroyed) {
    // Whether the instance was created or destroyed is static state, so it is cleared here and
    // again at the end. Otherwise a destroyed Service would stay unavailable to later tests.
    Service::ResetForTests();
    std::vector<std::string> logged;
    Engine::Debug::SetSink([&](Engine::LogLevel, const std::string& line) { logged.push_back(line); });
    Service* first = Service::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "(singleton) ShellTests.Service");
    // A second request returns the same object.
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_TRUE(logged.empty()) << "debug messages are written only in debug builds";
    EXPECT_TRUE(first->GetGameObject().GetScene()->IsPersistent());
    Engine::Destroy(&first->GetGameObject());
    // The destruction takes effect within a frame; after it, Instance returns null and logs the
    // reason instead of building a replacement.
    Frames(1);
    EXPECT_EQ(Service::Instance(), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "[Singleton] Instance 'ShellTests.Service' already destroyed on application quit. Won't create again - returning null.");
    // The sink writes to a local vector, so it must be removed before the test returns.
    Engine::Debug::SetSink(nullptr);
    Service::ResetForTests();
}

TEST_F(StartupTest, DebugOutputIsWrittenOnlyInDebugBuilds) {
    std::vector<std::string> logged;
    Engine::Debug::SetSink([&](Engine::LogLevel, const std::string& line) { logged.push_back(line); });
    Sloshkit::MPHelper::DebugLog("hello");
    Sloshkit::MPHelper::DebugLogError(42);
    Engine::Debug::SetSink(nullptr);
    // The build setting decides the result: both messages arrive in a debug build and neither in
    // any other.
    EXPECT_EQ(logged.size(), Sloshkit::GameConfig::IsDebug ? 2u : 0u);
    Platform->Offline = true;
    EXPECT_FALSE(Sloshkit::MPHelper::checkInternetAvail());
    Platform->Offline = false;
    EXPECT_TRUE(Sloshkit::MPHelper::checkInternetAvail());
}

} // namespace
