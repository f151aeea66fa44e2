#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/script/ObjectPath.h"
#include "sdk/ads/DemoAdService.h"
#include "play/PlayFixture.h"
#include "puzzle/BoardCoach.h"
#include "puzzle/BoardSolving.h"
#include "shell/DialogManager.h"
#include "puzzle/solver/Solver.h"

namespace {
constexpr int SETTLED_FRAMES = 12; // a lift or settle takes 0.15 s, 9 frames

class TapStormTest : public PlayControllerTest {
protected:
    // The board holds four packed layers of every colour at every frame, a pour moving them at
    // once; the slots that draw it are shown, and at rest each draws its tube.
    void CheckLayers(int tap) {
        PlayController& play = *Play();
        const PlayBoard& board = play.Board();
        std::map<int, int> counts;
        for (const Tube& tube : board.Tubes()) {
            bool packed = true, seenEmpty = false;
            for (int32_t entry : tube) {
                if (entry == -1) seenEmpty = true;
                else if (seenEmpty) packed = false;
                else ++counts[entry];
            }
            ASSERT_TRUE(packed) << "tap " << tap;
        }
        for (auto& [colour, count] : counts) ASSERT_EQ(count, 4) << "colour " << colour << " at tap " << tap;
        if (play.IsPour) {
            ASSERT_TRUE(play.CurrentBottle && play.CurrentBottlePour) << "tap " << tap;
        }
        for (int i = 0; i < PlayController::SLOT_COUNT; ++i) {
            const Bottle& slot = *play.Bottles[static_cast<size_t>(i)];
            ASSERT_EQ(slot.GetGameObject().ActiveSelf(), i < board.Count()) << "slot " << i << " at tap " << tap;
            if (!play.IsPour && i < board.Count()) {
                ASSERT_EQ(slot.Drawn(), board.At(i)) << "slot " << i << " at tap " << tap;
            }
        }
    }

    // With no pour running and every lift or settle over: each tube rests upright in its slot, the
    // selected one stands lifted in the copy, and each outline is finished exactly when the tube is.
    void CheckAtRest(int tap) {
        PlayController& play = *Play();
        const PrefabController& art = *GameController::PrefabController;
        const size_t skin = static_cast<size_t>(Data().DefaultTube);
        for (int i = 0; i < play.Board().Count(); ++i) {
            Bottle* slot = play.Bottles[static_cast<size_t>(i)].Get();
            const Engine::RectTransform& content = *slot->RectContent;
            ASSERT_EQ(slot->ImageOutFit->Sprite == art.BottleSpritesFull[skin], play.Board().IsDone(i)) << "slot " << slot->Id << " at tap " << tap;
            ASSERT_NEAR(content.LocalRotationZ, 0, 1e-2f) << "slot " << slot->Id << " at tap " << tap;
            ASSERT_NEAR(content.LocalPosition().x, 0, 1e-2f) << "slot " << slot->Id << " at tap " << tap;
            if (slot == play.CurrentBottle.Get()) {
                ASSERT_NEAR(content.LocalPosition().y, Bottle::LIFT_HEIGHT, 1e-2f) << "tap " << tap;
                ASSERT_TRUE(play.BottleTemp->GetGameObject().ActiveSelf()) << "tap " << tap;
                const Engine::Vector3 copy = play.BottleTemp->Transform().WorldPosition(), lifted = content.WorldPosition();
                ASSERT_NEAR(copy.x, lifted.x, 1e-3f) << "tap " << tap;
                ASSERT_NEAR(copy.y, lifted.y, 1e-3f) << "tap " << tap;
            } else {
                ASSERT_TRUE(content.GetGameObject().ActiveSelf()) << "slot " << slot->Id << " at tap " << tap;
                ASSERT_NEAR(content.LocalPosition().y, 0, 1e-2f) << "slot " << slot->Id << " at tap " << tap;
            }
        }
        ASSERT_NEAR(play.BottleTemp->RectContent->LocalRotationZ, 0, 1e-2f) << "tap " << tap;
        if (!play.CurrentBottle) {
            ASSERT_FALSE(play.BottleTemp->GetGameObject().ActiveSelf()) << "tap " << tap;
        }
    }

    // Where a player who knows the way would tap next, or nowhere (then the storm skips the tap):
    // it closes dialogs, presses Next on a won level, and otherwise follows a solution of the board.
    std::optional<Engine::Vector2> PlannedTap() {
        PlayController& play = *Play();
        if (GameController::DialogManager->GetNumberActiveDialog() > 0) {
            GameController::DialogManager->HideAllDialog();
            return std::nullopt;
        }
        if (play.IsWon) {
            if (!Ui().WinPopup->GetGameObject().ActiveSelf()) return std::nullopt;
            return Ui().WinPopup->ButtonNext->Transform().WorldCenter();
        }
        if (play.IsPour) return std::nullopt;
        const std::vector<Tube>& board = play.Board().Tubes();
        if (board != _solvedBoard) {
            _solvedBoard = board;
            _solution = Solver::Solve(board, {});
        }
        if (_solution.Status != Solver::Outcome::Solved || _solution.Pours.empty())
            return Engine::ObjectPath::Find("PlayStage/Hud/TopBar/ButtonReplay")->Transform().WorldCenter();
        Bottle* from = play.Bottles[static_cast<size_t>(_solution.Pours.front().From)].Get();
        Bottle* to = play.Bottles[static_cast<size_t>(_solution.Pours.front().To)].Get();
        Bottle* selected = play.CurrentBottle.Get();
        Bottle* next = !selected ? from : selected == from ? to
                                                           : selected;
        return next->Transform().WorldCenter();
    }

    // The stuck notice stands only on a resting board with no legal pour left, or one that cannot
    // be won, with the extra tube if that is still to be had.
    void CheckNotice(int tap) {
        const BoardCoach& coach = *Ui().Coach;
        if (!coach.Notice->ActiveSelf() || !coach.IsStuckShown()) return;
        if (Play()->IsBusy()) return;
        const std::vector<Tube>& board = Play()->Board().Tubes();
        if (!BoardSolving::HasLegalPour(board)) return;
        Solver::Options options;
        options.ExtraTube = Ui().ButtonMoreBotte->GetGameObject().ActiveSelf();
        ASSERT_NE(Solver::Solve(board, options).Status, Solver::Outcome::Solved) << "tap " << tap;
    }

    // Plays the ad network that grants a rewarded request at once.
    // The ad on screen watched to its end: a rewarded one pays on the next frame.
    void GrantPendingReward() {
        if (!DemoAds::Service::FullScreenShown()) return;
        if (Sloshkit::AdsTrackingManager::Instance()->PointShow() == "Ads_Undo_Reward") ++UndoRefills;
        DemoAds::Service::CompleteShown();
    }

    int UndoRefills = 0;

private:
    std::vector<Tube> _solvedBoard;
    Solver::Result _solution;
};

TEST_F(TapStormTest, TenThousandTapsOverManyLevelsKeepTheBoardTheLooksAndTheProgressTrue) {
    Engine::Random::Seed(20261224);
    StartAt(0);
    const char* buttons[] = {"PlayStage/Hud/TopBar/ButtonReplay", "PlayStage/Hud/BottomBar/ButtonUndo",
                             "PlayStage/Hud/BottomBar/ButtonMoreBotte", "PlayStage/WinPopup/ButtonNext",
                             "PlayStage/Hud/TopBar/ButtonMenu", "PlayStage/Hud/BottomBar/ButtonHint"};
    int pours = 0, wins = 0, levelsPassed = 0;
    std::set<int> wonLevels;
    int level = Data().CurrentLevel;
    bool won = false;
    bool calm = false; // stretches of mostly planned taps, so the storm passes many levels
    for (int tap = 0; tap < 10000; ++tap) {
        if (Engine::Random::Range(0, 60) == 0) calm = !calm;
        int kind = calm ? (Engine::Random::Range(0, 8) == 0 ? 4 : 9) : Engine::Random::Range(0, 10);
        std::optional<Engine::Vector2> at;
        if (kind < 3) {
            // A tube slot, shown or hidden.
            at = Slot(Engine::Random::Range(0, PlayController::SLOT_COUNT)).Transform().WorldCenter();
        } else if (kind < 4) {
            // The menu leads to the shop, which covers the board: a player there leaves by its close button.
            Engine::GameObject* shopHome = Engine::ObjectPath::Find("GameController/DialogManager/Dialogs/DialogShop/Group/ButtonHome");
            Engine::GameObject* adClose = Engine::ObjectPath::Find("DemoAdOverlayCanvas/Card/Panel/ButtonClose");
            Engine::GameObject* button = Engine::ObjectPath::Find(buttons[Engine::Random::Range(0, 6)]);
            if (shopHome && shopHome->ActiveInHierarchy()) button = shopHome;
            // So does an ad: a player closes it once its close button shows.
            if (adClose && adClose->ActiveInHierarchy()) button = adClose;
            at = button->Transform().WorldCenter();
        } else if (kind < 5) {
            at = Engine::ObjectPath::Find("PlayStage/Hud/BottomBar/ButtonUndo")->Transform().WorldCenter();
        } else if (kind < 6) {
            at = Engine::Vector2{Engine::Random::Range(-3.0f, 3.0f), Engine::Random::Range(-5.0f, 5.0f)};
        } else {
            at = PlannedTap();
        }
        // Sometimes two taps land in the same frame.
        int taps = at && Engine::Random::Range(0, 8) == 0 ? 2 : 1;
        for (int i = 0; at && i < taps; ++i) {
            Engine::EventSystem::Queue(Engine::EventSystem::Phase::Down, *at);
            Engine::EventSystem::Queue(Engine::EventSystem::Phase::Up, *at);
        }
        bool wasPouring = Play()->IsPour;
        // Often faster than a lift or settle.
        int wait = Engine::Random::Range(0, 4) == 0 ? Engine::Random::Range(1, 5) : Engine::Random::Range(1, 40);
        for (int f = 0; f < wait; ++f) {
            Frames(1);
            CheckNotice(tap);
            if (HasFatalFailure()) return;
            if (f == 0 && Engine::Random::Range(0, 2) == 0) GrantPendingReward();
            CheckLayers(tap);
            if (HasFatalFailure()) return;
            PlayController& play = *Play();
            // The level passes at the win itself, in the same frame.
            if (play.IsWon && !won) {
                ASSERT_TRUE(wonLevels.insert(level).second) << "level " << level << " won twice, tap " << tap;
                ++wins;
                won = true;
            }
            if (Data().CurrentLevel != level) {
                ASSERT_EQ(Data().CurrentLevel, level + 1) << "tap " << tap;
                ASSERT_TRUE(won) << "a level passed without a win, tap " << tap;
                level = Data().CurrentLevel;
                ++levelsPassed;
            }
            won = play.IsWon;
        }
        if (wait >= SETTLED_FRAMES && !Play()->IsPour) CheckAtRest(tap);
        if (HasFatalFailure()) return;
        if (!wasPouring && Play()->IsPour) ++pours;
    }
    EXPECT_TRUE(ErrorLines.empty()) << ErrorLines.front();
    for (int shown = 1; shown <= level + 1; ++shown) {
        bool logs = shown <= 10 || (shown - 1) % 5 == 0;
        EXPECT_EQ(Events("win_game_" + std::to_string(shown)), logs && wonLevels.count(shown - 1) ? 1 : 0) << shown;
    }
    EXPECT_EQ(wins, levelsPassed);
    // The storm must reach what it checks.
    EXPECT_GT(pours, 600);
    EXPECT_GE(levelsPassed, 15);
    EXPECT_GT(Events("undo"), 250);
    EXPECT_GT(UndoRefills, 50);
    EXPECT_GT(Events("watchads_morebottle"), 15);
}

} // namespace
