/*
 * Follows the game from its first frame to a running play stage, and tests the parts this rests
 * on: screen shapes, the root's controllers, saving, stage switches and the singleton base. Most
 * tests start the game through the fixture and then step frames by hand, so delays are checked as
 * frame counts at 60 frames a second. Log lines are evidence too: expected errors are announced to
 * the fixture, and the captured log is compared with what a debug or other build should write. The
 * singleton tests use small types of their own.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "puzzle/progress/GameConfig.h"
#include "engine/store/PlayerPrefs.h"
#include "puzzle/progress/Preference.h"
#include "ads/AdsController.h"
#include "services/AnalyticsController.h"
#include "shell/AudioController.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/PrefabController.h"
#include "shell/base/MPHelper.h"
#include "shell/stages/ScreenManager.h"
#include "shell/base/Singleton.h"
#include "shell/dialogs/DialogLoad.h"
#include "support/GameFixture.h"

namespace {
class StartupTest : public GameFixture {};

TEST_F(StartupTest, ScreenShapesGiveTheVisibleCanvasSize) {
    // A screen at least as wide in shape as 1080 by 1920 keeps the canvas height of 1920, and its
    // width follows: 1536 by 2048 gives 1536 * 1920 / 2048 = 1440. A narrower one keeps the width
    // of 1080 and grows in height, as 1080 by 2340 does. The exact design shape counts as wide.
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
    // Switched on first, so that finding it off afterwards proves the start-up did it.
    Engine::Debug::SetLogEnabled(true);
    StartAt(0);
    EXPECT_FALSE(Engine::Debug::IsLogEnabled());
    // Switched off for the player, the log still reaches a test's capture, so errors cannot hide.
    Engine::Debug::LogError("written after the switch");
    ExpectError("written after the switch");
    Engine::GameObject* root = &GameController::ScreenManager->GetGameObject();
    while (root->Parent()) root = root->Parent();
    // A controller that was never published is null and gives false here instead of being
    // dereferenced. The others must sit directly under the root, which is what carries them across
    // scene loads.
    auto onRootChild = [root](const auto& controller) { return controller && controller->GetGameObject().Parent() == root; };
    EXPECT_TRUE(onRootChild(GameController::DialogManager));
    EXPECT_TRUE(onRootChild(GameController::ScreenManager));
    EXPECT_TRUE(onRootChild(GameController::AudioController));
    EXPECT_TRUE(onRootChild(GameController::AnalyticsController));
    EXPECT_TRUE(onRootChild(GameController::PrefabController));
    EXPECT_TRUE(onRootChild(GameController::AdsController));
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
    EXPECT_TRUE(Platform->NeverSleep());
    EXPECT_EQ(GameController::ScreenManager->GameScene, ScreenManager::GAME_SCENE::PLAY);
    EXPECT_EQ(GameController::ScreenManager->CurrentStage.Get(), Play());
    // The root survived the scene load.
    Engine::Scene* survivors = Engine::SceneManager::LoadedScenes().front();
    ASSERT_TRUE(survivors->IsPersistent());
    EXPECT_EQ(GameController::ScreenManager->GetGameObject().GetScene(), survivors);
    float before = GameController::ScreenManager->GetGameObject().Parent()->GetComponent<GameController>()->TimeRWAds;
    // Sixty frames are one second, so the countdown must have lost exactly 1, within rounding.
    Frames(60);
    EXPECT_NEAR(GameController::ScreenManager->GetGameObject().Parent()->GetComponent<GameController>()->TimeRWAds, before - 1, 1e-3f);
}

TEST_F(StartupTest, EveryPauseOrResumeReportAndTheQuitSaveTheRecord) {
    StartAt(0);
    // Reads the saved text on each call, so the checks see what was written and not the record in
    // memory.
    auto stored = [] { return Engine::PlayerPrefs::GetString(Preference::DATA); };
    Preference::Instance().DataGame.Coin = 11;
    EXPECT_EQ(stored().find("<Coin>11</Coin>"), std::string::npos) << "a change alone does not save";
    Engine::Runtime::Pause(true);
    EXPECT_NE(stored().find("<Coin>11</Coin>"), std::string::npos);
    // Each report gets a new coin count. With the same number throughout, the first save would
    // make the later checks pass even if nothing more were written.
    Preference::Instance().DataGame.Coin = 12;
    Engine::Runtime::Pause(false);
    EXPECT_NE(stored().find("<Coin>12</Coin>"), std::string::npos);
    Preference::Instance().DataGame.Coin = 13;
    Engine::Runtime::Quit();
    EXPECT_NE(stored().find("<Coin>13</Coin>"), std::string::npos);
}

// Stages of a test game: a main and a play scene whose controllers count their openings.
struct CountingMain : MainController {
    static inline int Opened = 0;
    static inline int Closed = 0;
    void OnStageOpen() override { ++Opened; }
    void OnStageClose() override { ++Closed; }
};

TEST_F(StartupTest, ASecondSwitchCancelsTheFirstAndOpeningLoadKeepsTheStage) {
    StartAt(0);
    CountingMain::Opened = CountingMain::Closed = 0;
    Engine::SceneManager::Register("Main", [] { Engine::GameObject::Create("Main")->AddComponent<CountingMain>(); });
    ScreenManager& screens = *GameController::ScreenManager;
    bool called = false;
    screens.OpenStage(ScreenManager::GAME_SCENE::MAIN);
    // Asked for before a single frame has run, while the switch to the main stage is still
    // pending. This later request wins, and only its callback is run.
    screens.OpenStage(ScreenManager::GAME_SCENE::PLAY, [&] { called = true; });
    Frames(40);
    EXPECT_EQ(CountingMain::Opened, 0);
    EXPECT_TRUE(called);
    EXPECT_EQ(screens.CurrentStage.Get(), Play());
    // Had the cancelled switch been recorded, this would be MAIN.
    EXPECT_EQ(screens.PreviouScene, ScreenManager::GAME_SCENE::PLAY);

    screens.OpenStage(ScreenManager::GAME_SCENE::MAIN);
    Frames(5);
    EXPECT_EQ(CountingMain::Opened, 1);
    StageController* main = screens.CurrentStage.Get();
    ASSERT_NE(main, nullptr);
    // Kept alive across the load, so only the switcher could drop it as the current stage.
    Engine::SceneManager::DontDestroyOnLoad(&main->GetGameObject());
    // This scene holds no stage controller, so after the switch there is no new stage that could
    // take the place of the main one.
    Engine::SceneManager::Register("Load", [] { Engine::GameObject::Create("EmptyLoad"); });
    screens.OpenStage(ScreenManager::GAME_SCENE::LOAD);
    Frames(5);
    // Leaving the main stage closes it once, even though it stays the current stage afterwards.
    EXPECT_EQ(CountingMain::Closed, 1);
    EXPECT_EQ(screens.GameScene, ScreenManager::GAME_SCENE::LOAD);
    EXPECT_EQ(screens.CurrentStage.Get(), main) << "opening the load stage sets no new stage";
    EXPECT_EQ(CountingMain::Opened, 2) << "the stage left current is opened again";
}

TEST_F(StartupTest, AThrowingStageOpenCallbackStillTakesTheLoadingOverlayDown) {
    StartAt(0);
    DialogLoad* overlay = GameController::DialogManager->DialogLoad();
    overlay->Show(nullptr);
    // Announced before the switch, because the exception ends up as a logged error, which the
    // fixture would otherwise not expect.
    ExpectError("the open callback broke");
    GameController::ScreenManager->OpenStage(ScreenManager::GAME_SCENE::PLAY, [] { throw std::runtime_error("the open callback broke"); });
    // One second leaves room for the switch itself and for the half-second delay before the
    // overlay goes. The stage must have become current despite the exception.
    Frames(60);
    EXPECT_FALSE(overlay->GetGameObject().ActiveSelf());
    EXPECT_EQ(GameController::ScreenManager->CurrentStage.Get(), Play());
}

// Start-up to the frame: the load stage starts in frame 1, opens play 0.5 s later (frame 31),
// the play scene is switched in at the end of that frame and opened in the next (frame 32), and
// the overlay goes 0.5 s after that (frame 62).
TEST_F(StartupTest, StartUpOpensPlayAndDropsTheOverlayOnTheFramesItsDelaysGive) {
    // The scenes are registered and loaded by hand, so that no frame has passed when the count
    // begins at 1.
    RegisterGameScenes();
    Engine::SceneManager::LoadScene("Load");
    // Zero means not seen yet. Each variable keeps the first frame on which its condition held,
    // and would stay 0 and fail below if it never did within the 90 frames.
    int playLoaded = 0, playOpened = 0, overlayGone = 0;
    for (int frame = 1; frame <= 90; ++frame) {
        Frames(1);
        ScreenManager* screens = GameController::ScreenManager.Get();
        ASSERT_NE(screens, nullptr);
        DialogLoad* overlay = GameController::DialogManager->DialogLoad();
        if (frame == 1) {
            EXPECT_TRUE(overlay->GetGameObject().ActiveSelf()) << "shown by the load stage's start";
        }
        if (!playLoaded && Engine::SceneManager::ActiveScene()->Name() == "Play") playLoaded = frame;
        // The stage is tested for presence first, so that an empty current stage is never counted
        // as an opened one.
        if (!playOpened && screens->CurrentStage && screens->CurrentStage.Get() == Play()) playOpened = frame;
        if (!overlayGone && !overlay->GetGameObject().ActiveSelf()) overlayGone = frame;
    }
    EXPECT_EQ(playLoaded, 31);
    EXPECT_EQ(playOpened, 32);
    EXPECT_EQ(overlayGone, 62);
}

} // namespace
namespace ShellTests {
// Stands in a named namespace because the singleton's messages and object names spell the type
// with it, as ShellTests.Service, and the tests compare that text.
class Service : public Singleton<Service> {};
// Asks for its own instance while it is being made.
class Reentrant : public Singleton<Reentrant> {
public:
    // Static, so that what the hooks saw can be read from the test without going through the
    // instance.
    static inline Reentrant* SeenInAwake = nullptr;
    static inline Reentrant* SeenInOnEnable = nullptr;

protected:
    // Runs while the outer Instance() call is still creating the object. If the instance were only
    // known once that call returned, this inner call would find none and start making another.
    void Awake() override { SeenInAwake = Instance(); }
    void OnEnable() override { SeenInOnEnable = Instance(); }
};
} // namespace ShellTests
namespace {
using ShellTests::Reentrant;
using ShellTests::Service;

TEST_F(StartupTest, ASingletonMayAskForItselfWhileItIsBeingMade) {
    Reentrant* made = Reentrant::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Reentrant::SeenInAwake, made);
    EXPECT_EQ(Reentrant::SeenInOnEnable, made);
    // Exactly one object shows that the nested calls created no second one.
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<Reentrant>().size(), 1u);
}

TEST_F(StartupTest, ASingletonPlacedInASceneIsUsedAndOfDuplicatesTheFirstIsTaken) {
    struct Case {
        int Placed;
        std::vector<std::string> DebugLines;
    };
    const std::string created = "[Singleton] An instance of ShellTests.Service is needed in the scene, so "
                                "'(singleton) ShellTests.Service (GameObject)' was created and kept across scene loads.";
    const Case cases[] = {
        {0, {created}},
        {1, {"[Singleton] Using instance already created: placed0"}},
        {2, {"[Singleton] Something went really wrong ShellTests.Service - there should never be more than 1 singleton! "
             "Reopening the scene might fix it."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Placed);
        std::vector<Service*> placed;
        for (int i = 0; i < c.Placed; ++i)
            placed.push_back(Engine::GameObject::Create("placed" + std::to_string(i))->AddComponent<Service>());
        // Only the duplicate case logs an error, and only in a debug build; announcing it in any
        // other case would wait for an error that never comes.
        if (Sloshkit::GameConfig::IsDebug && c.Placed > 1) ExpectError("there should never be more than 1 singleton");
        // Drops anything logged while placing the objects, so that just the lines written by
        // Instance() are compared.
        GameLog.clear();
        Service* instance = Service::Instance();
        std::vector<std::string> logged = GameLog;
        ASSERT_NE(instance, nullptr);
        // With two placed, the one created first is taken. With none, the singleton creates its
        // own object and names it after the type.
        if (c.Placed > 0) EXPECT_EQ(instance, placed.front());
        else EXPECT_EQ(instance->Name(), "(singleton) ShellTests.Service");
        // Placed counts of 0, 1 and 2 give 1, 1 and 2 objects: one is made only when there is
        // none, and a duplicate is reported but not removed.
        EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<Service>().size(), std::max<size_t>(c.Placed, 1));
        EXPECT_EQ(logged, Sloshkit::GameConfig::IsDebug ? c.DebugLines : std::vector<std::string>{})
            << "debug messages are written only in debug builds";
        World.reset(); // destroys the instances, and with them the type's run
        // A new world and platform let the next case begin without the instance, or the memory of
        // its destruction, from this one.
        World.emplace();
        Engine::Platform::Install(std::make_unique<Engine::HeadlessPlatform>());
    }
}

TEST_F(StartupTest, ASingletonIsCreatedOnceKeptAcrossLoadsAndGoneForGoodOnceDestroyed) {
    // A reference and not a copy, so the sizes read below keep up with the lines added later in
    // the test.
    std::vector<std::string>& logged = GameLog;
    Service* first = Service::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "(singleton) ShellTests.Service");
    EXPECT_EQ(Service::Instance(), first);
    const size_t creationLines = Sloshkit::GameConfig::IsDebug ? 1 : 0; // debug messages only in debug builds
    EXPECT_EQ(logged.size(), creationLines);
    EXPECT_TRUE(first->GetGameObject().GetScene()->IsPersistent());
    Engine::Destroy(&first->GetGameObject());
    // The frame lets the destruction take effect before the instance is asked for again.
    Frames(1);
    EXPECT_EQ(Service::Instance(), nullptr);
    // One line more than before in either kind of build: unlike the creation message, this one
    // does not depend on IsDebug.
    ASSERT_EQ(logged.size(), creationLines + 1);
    EXPECT_EQ(logged.back(), "[Singleton] Instance 'ShellTests.Service' already destroyed on application quit. Won't create again - returning null.");
}

TEST_F(StartupTest, DebugOutputIsWrittenOnlyInDebugBuilds) {
    // The number is logged as its text, so that text is what the error is expected to contain.
    if (Sloshkit::GameConfig::IsDebug) ExpectError("42");
    Sloshkit::MPHelper::DebugLog("hello");
    Sloshkit::MPHelper::DebugLogError(42);
    EXPECT_EQ(GameLog.size(), Sloshkit::GameConfig::IsDebug ? 2u : 0u);
    // The check follows the platform's state at each call, so going offline and back shows at
    // once.
    Platform->Offline = true;
    EXPECT_FALSE(Sloshkit::MPHelper::checkInternetAvail());
    Platform->Offline = false;
    EXPECT_TRUE(Sloshkit::MPHelper::checkInternetAvail());
}

} // namespace
