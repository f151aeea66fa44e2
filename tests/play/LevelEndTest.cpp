#include <algorithm>
#include <chrono>
#include <map>
#include <variant>
#include <vector>

#include "ads/AdsController.h"
#include "engine/runtime/Workers.h"
#include "engine/time/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "play/PlayFixture.h"
#include "sdk/firebase/RemoteConfig.h"
#include "services/GameBalance.h"
#include "shell/effects/FlashEfffect.h"
#include "shell/effects/ZorvyPool.h"

namespace {

TEST_F(PlayControllerTest, NextActsOncePerPopupAndLetsTapsThroughToTheNewBoard) {
    WinTheFirstLevel();
    Seconds(1.8f);
    ASSERT_TRUE(Ui().WinPopup->GetGameObject().ActiveSelf());
    PressNext();
    // The sliding popup no longer takes taps: they reach the tubes under it.
    TapTube(2);
    EXPECT_EQ(Play()->CurrentBottle.Get(), &Slot(2));
    PressNext(); // four frames after the first, while the popup slides out
    EXPECT_EQ(Data().CurrentLevel, 1);
    Ui().WinPopup->OnNext(); // also when pressed by a script
    EXPECT_EQ(Data().CurrentLevel, 1);
    Seconds(0.5f);
    EXPECT_FALSE(Ui().WinPopup->GetGameObject().ActiveSelf());
    EXPECT_EQ(Data().CurrentLevel, 1);
}

// A game closed or killed on the win popup, before Next, keeps the win: the next start deals the
// level after it, and Next neither loses nor passes a second level.
TEST_F(PlayControllerTest, AWinIsSavedAtTheWinAndNextDealsTheLevelAfterIt) {
    WinTheFirstLevel();
    const std::string stored = Engine::PlayerPrefs::GetString(Preference::DATA);
    EXPECT_NE(stored.find("<CurrentLevel>1</CurrentLevel>"), std::string::npos) << stored;
    Preference::ResetForTests(); // the process dies here: the next start reads the store
    EXPECT_EQ(Data().CurrentLevel, 1);
    Seconds(1.8f);
    PressNext();
    EXPECT_EQ(Data().CurrentLevel, 1);
    EXPECT_EQ(Ui().TextLevel->Content, "2");
    EXPECT_FALSE(Play()->IsWon);
}

TEST_F(PlayControllerTest, AWinPaysTheBalancesCoinsPerWinOnceAndSavesThem) {
    StartAt(0);
    Firebase::RemoteConfig::SetDefaults({{Sloshkit::GameBalance::REMOTE_KEY, R"({"coinsPerWin": 25})"}});
    TapTube(0);
    Seconds(0.3f);
    TapTube(1);
    Seconds(1.8f);
    ASSERT_TRUE(Play()->IsWon);
    EXPECT_EQ(Data().Coin, 25);
    EXPECT_NE(Engine::PlayerPrefs::GetString(Preference::DATA).find("<Coin>25</Coin>"), std::string::npos);
    Seconds(1.8f);
    PressNext();
    EXPECT_EQ(Data().Coin, 25) << "Next pays nothing more";
}

TEST_F(PlayControllerTest, AWonLevelIgnoresReplayUndoExtraTubeAndTubeTapsUntilNext) {
    WinTheFirstLevel();
    TapObject(Ui().ButtonUndo->GetGameObject());
    TapObject(Ui().ButtonReplay->GetGameObject());
    TapObject(Ui().ButtonMoreBotte->GetGameObject());
    TapTube(0); // the emptied tube
    EXPECT_EQ(Board().At(1), (Tube{1, 1, 1, 1}));
    EXPECT_EQ(Board().At(0), (Tube{-1, -1, -1, -1}));
    EXPECT_EQ(Data().NumUndo, 5);
    EXPECT_EQ(Play()->CurrentBottle.Get(), nullptr);
    EXPECT_EQ(LastAdPlacement(), EventName::banner) << "no full-screen ad was asked for";
    EXPECT_FALSE(Shown(2));
    Play()->CheckGameWin(); // a second check of the won board starts nothing
    Seconds(1.8f);
    ASSERT_TRUE(Ui().WinPopup->GetGameObject().ActiveSelf());
    EXPECT_EQ(Sounds(Audio::EFFECT_TADA), 1u);
    EXPECT_EQ(Events("win_game_1"), 1);

    PressNext();
    EXPECT_FALSE(Play()->IsWon);
    TapTube(2);
    EXPECT_EQ(Play()->CurrentBottle.Get(), &Slot(2)) << "the next board takes taps";
    Seconds(3);
    EXPECT_FALSE(Ui().WinPopup->GetGameObject().ActiveSelf());
    EXPECT_EQ(Sounds(Audio::EFFECT_TADA), 1u);
}

TEST_F(PlayControllerTest, WinEventsAreLoggedForTheFirstTenLevelsAndEveryFifth) {
    StartAt(0);
    for (int level : {0, 1, 9, 10, 11, 14, 15, 20, 21}) {
        Firebase::Analytics::ClearEvents();
        Data().CurrentLevel = level;
        Play()->StartGame();
        // Every colour finished, the other tubes empty: a leftover generated tube that happens to be
        // finished would count as one more than the board's colours, and win nothing.
        const int colours = Play()->LevelController->CurrentLevel.NumColor;
        std::vector<Tube> board;
        for (int i = 0; i < PlayController::SLOT_COUNT; ++i) board.push_back(i < colours ? Tube{i % 12, i % 12, i % 12, i % 12} : Tube{-1, -1, -1, -1});
        ShowBoard(board);
        Play()->CheckGameWin();
        bool logs = level <= 10 || level == 15 || level == 20;
        EXPECT_EQ(Events("win_game_" + std::to_string(level + 1)), logs ? 1 : 0) << level;
    }
}

// The slots a smaller board leaves hidden still hold the finished tubes of the larger one before it.
TEST_F(PlayControllerTest, ASmallerBoardAfterALargerOneIsWonByItsOwnTubesAlone) {
    StartAt(2);
    ShowBoard({{0, 0, 0, 0}, {2, 2, 2, 2}, {3, 3, 3, 3}, {4, 4, 4, 4}, {5, 5, 5, 5}});
    Data().CurrentLevel = 0;
    Play()->StartGame();
    TapTube(0);
    Seconds(0.3f);
    TapTube(1);
    Seconds(1.7f);
    EXPECT_TRUE(Play()->IsWon);
}

// The sparkle of a finished tube and the three victory bursts are pooled copies: they go back to
// their pools when they end, and a second win reuses them. The Next button carries a moving shine.
TEST_F(PlayControllerTest, WinEffectsComeFromTheirPoolsAndTheNextButtonShines) {
    auto copiesOf = [this](const Engine::Prefab& effect) {
        std::vector<PoolMember*> members;
        Play()->GetGameObject().GetComponentsInChildren(members, true);
        return std::count_if(members.begin(), members.end(), [&](PoolMember* m) { return m->myPool == ZorvyPool::Find(effect); });
    };
    WinTheFirstLevel();
    Seconds(3);
    ASSERT_NE(ZorvyPool::Find(Play()->CompleteEffect), nullptr);
    ASSERT_NE(ZorvyPool::Find(Play()->WinEffect), nullptr);
    EXPECT_EQ(copiesOf(Play()->WinEffect), 3);
    EXPECT_EQ(ZorvyPool::Find(Play()->WinEffect)->InactiveCount(), 3u) << "every burst went back";
    EXPECT_EQ(ZorvyPool::Find(Play()->CompleteEffect)->InactiveCount(), static_cast<size_t>(copiesOf(Play()->CompleteEffect)));

    auto* shine = Ui().WinPopup->ButtonNext->GetGameObject().GetComponentInChildren<FlashEfffect>();
    ASSERT_NE(shine, nullptr);
    const float before = shine->Flash->Transform().LocalPosition().x;
    Seconds(0.4f);
    EXPECT_NE(shine->Flash->Transform().LocalPosition().x, before) << "the shine sweeps";

    const long sparkles = copiesOf(Play()->CompleteEffect);
    PressNext();
    Seconds(1);
    Data().CurrentLevel = 0;
    Play()->StartGame();
    TapTube(0);
    Seconds(0.3f);
    TapTube(1);
    Seconds(4);
    ASSERT_TRUE(Play()->IsWon);
    EXPECT_EQ(copiesOf(Play()->WinEffect), 3) << "the second win reused the bursts";
    EXPECT_EQ(copiesOf(Play()->CompleteEffect), sparkles);
}

class WinEventTest : public PlayControllerTest {
protected:
    // The numeric parameters of the first event of this name.
    static std::map<std::string, double> EventParameters(const std::string& name) {
        for (const Firebase::Event& event : Firebase::Analytics::Events()) {
            if (event.Name != name) continue;
            std::map<std::string, double> values;
            for (const Firebase::Parameter& parameter : event.Parameters) values[parameter.Name] = std::get<double>(parameter.Value);
            return values;
        }
        ADD_FAILURE() << "no " << name;
        return {};
    }
    // Runs frames until the board on screen is won; the game time then.
    double TimeOfWin() {
        for (int frame = 0; frame < 600 && !Play()->IsWon; ++frame) Frames(1);
        EXPECT_TRUE(Play()->IsWon);
        return Engine::Time::TimeSinceStart();
    }
};

// One pour wins this board; a first pour elsewhere, undone, is one pour more.
TEST_F(WinEventTest, TheWinTellsThePoursMadeTheSecondsFromTheDealAndTheShortestWay) {
    StartAt(0);
    const Tube empty{-1, -1, -1, -1};
    Play()->Deal({3, 1, 0, {{0, 0, 0, -1}, {0, -1, -1, -1}, empty}});
    const double dealt = Engine::Time::TimeSinceStart();
    ASSERT_TRUE(Engine::Workers::WaitUntilIdle(std::chrono::seconds(20)));
    Seconds(1);
    TapTube(1);
    TapTube(2);
    Seconds(2);
    TapObject(Ui().ButtonUndo->GetGameObject());
    ASSERT_EQ(Board().At(2), empty) << "the undo took the pour back";
    TapTube(1);
    TapTube(0);
    const double won = TimeOfWin();
    Frames(1);
    std::map<std::string, double> parameters = EventParameters("win_game_1");
    EXPECT_EQ(parameters["pours"], 2);
    EXPECT_NEAR(parameters["seconds"], won - dealt, 1e-3);
    EXPECT_EQ(parameters["shortest"], 1);
}

// A replay deals the board anew: its pours and its seconds start again; with no solver the
// shortest way is left out, not guessed.
TEST_F(WinEventTest, AfterAReplayTheWinTellsTheNewBoardsPoursAndSecondsAlone) {
    BoardSolving::Install(nullptr);
    StartAt(0);
    Play()->Deal({3, 1, 0, {{0, 0, 0, -1}, {0, -1, -1, -1}, {-1, -1, -1, -1}}});
    TapTube(1);
    TapTube(2);
    Seconds(3);
    TapObject(Ui().ButtonReplay->GetGameObject());
    DemoAds::Service::CloseShown();
    const double dealt = Engine::Time::TimeSinceStart();
    Seconds(1);
    TapTube(0);
    TapTube(1);
    const double won = TimeOfWin();
    Frames(1);
    std::map<std::string, double> parameters = EventParameters("win_game_1");
    EXPECT_EQ(parameters.size(), 2u) << "pours and seconds only";
    EXPECT_EQ(parameters["pours"], 1);
    EXPECT_NEAR(parameters["seconds"], won - dealt, 1.0 / 60 + 1e-3);
}

} // namespace
