/*
 * Plays whole moves on the play stage and checks the board, what the tubes draw, the sounds, the
 * counters and the logged events at set times. The board's data changes at the tap while the
 * drawing follows over the pour, so the waits between steps matter as much as the taps. The later
 * tests cover undo, the extra tube, replay and a new deal in the middle of a pour.
 */
#include "play/PlayFixture.h"

namespace {

TEST_F(PlayControllerTest, TheFirstLevelIsWonByOnePourWithTheFeedbackAndTheVictoryAtTheirTimes) {
    StartAt(0);
    EXPECT_TRUE(Shown(0) && Shown(1) && !Shown(2));
    EXPECT_FALSE(RowShown(1));
    TapTube(0);
    Seconds(0.3f);
    // Searching from here skips the records of the selection tap, so only what the pour and the
    // win produced is found.
    size_t beforePour = Engine::Recorder::Records().size();
    TapTube(1);
    Seconds(1.6f); // a one-layer pour takes 1.7 s from the tap
    EXPECT_TRUE(Play()->IsPour);
    Seconds(0.1f);
    EXPECT_FALSE(Play()->IsPour);
    EXPECT_EQ(Board().At(1), (Tube{1, 1, 1, 1}));
    EXPECT_EQ(Board().At(0), (Tube{-1, -1, -1, -1}));
    // The drain's cut of the pour sound comes before the completion chime, so the chime is heard.
    size_t water = RecordIndex("sound", Audio::EFFECT_WATER, beforePour);
    size_t stop = RecordIndex("stop", "", water);
    size_t ting = RecordIndex("sound", Audio::EFFECT_TING, beforePour);
    // A record that is not found gives the list's size. Once the chime is known to be inside the
    // list, water < stop < ting can hold only if all three exist.
    ASSERT_LT(ting, Engine::Recorder::Records().size());
    EXPECT_LT(water, stop);
    EXPECT_LT(stop, ting);
    EXPECT_EQ(Engine::Recorder::Count("haptic", "medium"), 1u);
    EXPECT_EQ(Sounds(Audio::EFFECT_TADA), 1u);

    // The popup is due between 3.3 s and 3.45 s after the pouring tap: 1.6 + 0.1 + 1.6 leaves it
    // hidden, and 0.15 more shows it.
    Seconds(1.6f);
    EXPECT_FALSE(Ui().WinPopup->GetGameObject().ActiveSelf());
    Seconds(0.15f);
    EXPECT_TRUE(Ui().WinPopup->GetGameObject().ActiveSelf());
    auto events = FirebaseEventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "start_game_1"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "win_game_1"), events.end());

    Seconds(0.5f);
    TapObject(Ui().WinPopup->ButtonNext->GetGameObject());
    EXPECT_EQ(Data().CurrentLevel, 1);
    // The saved level counts from 0 and the label from 1, so index 1 reads as 2.
    EXPECT_EQ(Ui().TextLevel->Content, "2");
    EXPECT_TRUE(Ui().TextTut->GetGameObject().ActiveSelf());
    Seconds(0.4f);
    EXPECT_FALSE(Ui().WinPopup->GetGameObject().ActiveSelf());
}

// The board changes at the tap, and the tubes draw the change as the pour shows it: the target
// from 0.45 s, filling; the source once the stream has gone, at 0.6 s + timePour (0.8 s here).
TEST_F(PlayControllerTest, APourChangesTheBoardAtTheTapAndTheTubesDrawItAsThePourGoes) {
    const Tube empty{-1, -1, -1, -1};
    StartAt(1); // {1,6,1,6}, {6,1,6,1}, empty
    TapTube(0);
    Seconds(0.3f);
    TapTube(2);
    EXPECT_EQ(Board().At(0), (Tube{1, 6, 1, -1}));
    EXPECT_EQ(Board().At(2), (Tube{6, -1, -1, -1}));
    EXPECT_EQ(Board().History(), (std::vector<PlayBoard::GameAction>{{0, 2}}));
    EXPECT_EQ(Slot(2).Drawn(), empty);
    // These waits add up from the tap and straddle both moments: 0.4 s and 0.5 s around the
    // target's 0.45 s, then 1.3 s and 1.5 s around the source's 0.6 + 0.8 = 1.4 s.
    Seconds(0.4f);
    EXPECT_EQ(Slot(2).Drawn(), empty);
    Seconds(0.1f);
    EXPECT_EQ(Slot(2).Drawn(), (Tube{6, -1, -1, -1}));
    EXPECT_LT(Slot(2).ImageWaters[0]->FillAmount, 0.2f) << "the new layer fills in";
    Seconds(0.8f);
    EXPECT_EQ(Slot(0).Drawn(), (Tube{1, 6, 1, 6})) << "the copy still pours";
    Seconds(0.2f);
    EXPECT_EQ(Slot(0).Drawn(), Board().At(0));
    EXPECT_EQ(Play()->BottleTemp->Drawn(), Board().At(0));
}

TEST_F(PlayControllerTest, ASelectionMovesSilentlyWhenNothingCanPour) {
    StartAt(1); // {1,6,1,6}, {6,1,6,1}, empty
    TapTube(2);
    EXPECT_EQ(Play()->CurrentBottle.Get(), &Slot(2));
    EXPECT_EQ(Sounds(Audio::EFFECT_CORRECT), 1u);
    Seconds(0.3f);
    TapTube(0); // an empty tube pours nothing
    EXPECT_EQ(Play()->CurrentBottle.Get(), &Slot(0));
    EXPECT_FALSE(Play()->IsPour);
    // Moving the selection plays neither sound: the one count is left from the first tap.
    EXPECT_EQ(Sounds(Audio::EFFECT_CORRECT), 1u);
    EXPECT_EQ(Sounds(Audio::EFFECT_INCORRECT), 0u);
    Seconds(0.3f);
    TapTube(0); // the selected tube again puts it down
    EXPECT_EQ(Play()->CurrentBottle.Get(), nullptr);
    EXPECT_EQ(Sounds(Audio::EFFECT_INCORRECT), 1u);
    Seconds(0.3f);
    EXPECT_NEAR(Slot(0).RectContent->LocalPosition().y, 0, 1e-3f);
}

TEST_F(PlayControllerTest, APourLimitedByRoomMovesWhatFitsAndUndoReturnsOneLayer) {
    StartAt(5);
    SetTube(0, {1, 1, -1, -1});
    SetTube(1, {2, 1, 1, 1});
    // Three 1s lie on top but tube 0 has room for two, so one stays behind.
    TapTube(1);
    Seconds(0.3f);
    TapTube(0);
    // A pour takes 1.0 s plus 0.7 s a layer, here 2.4 s, with 0.1 s to spare.
    Seconds(1.0f + 0.7f * 2 + 0.1f);
    EXPECT_EQ(Board().At(0), (Tube{1, 1, 1, 1}));
    EXPECT_EQ(Board().At(1), (Tube{2, 1, -1, -1}));
    ASSERT_EQ(Board().History().size(), 1u);

    TapObject(Ui().ButtonUndo->GetGameObject());
    // The two layers went over as one history entry. The undo uses up that entry and one of the
    // allowance but brings back a single layer, so tube 0 keeps three 1s.
    EXPECT_EQ(Board().At(0), (Tube{1, 1, 1, -1}));
    EXPECT_EQ(Board().At(1), (Tube{2, 1, 1, -1}));
    EXPECT_TRUE(Board().History().empty());
    EXPECT_EQ(Data().NumUndo, 4);
    EXPECT_EQ(Ui().TextUndo->Content, "4");
    TapObject(Ui().ButtonUndo->GetGameObject()); // nothing left to undo
    EXPECT_EQ(Data().NumUndo, 4);
}

TEST_F(PlayControllerTest, AnUndoWhileATubeIsLiftedKeepsTheCopyTrueToThatTube) {
    StartAt(1); // {1,6,1,6}, {6,1,6,1}, empty
    TapTube(1);
    Seconds(0.3f);
    TapTube(2); // 1 into the empty tube
    Seconds(1.8f);
    TapTube(1); // lift {6,1,6} again
    Seconds(0.3f);
    TapObject(Ui().ButtonUndo->GetGameObject()); // the 1 comes back: {6,1,6,1}
    // The lifted tube is drawn by a separate copy, which must be redrawn when the undo changes the
    // board under it; otherwise it would still show {6,1,6}.
    EXPECT_EQ(Play()->BottleTemp->Drawn(), Board().At(1));
    TapTube(2); // pours the 1 back into the empty tube, not a 6
    Seconds(1.8f);
    EXPECT_EQ(Board().At(2), (Tube{1, -1, -1, -1}));
    EXPECT_EQ(Board().At(1), (Tube{6, 1, 6, -1}));
}

TEST_F(PlayControllerTest, TheUndoAllowanceRunsOutShowsTheBadgeAndTheRewardRefillsIt) {
    StartAt(1); // {1,6,1,6}, {6,1,6,1}, empty
    Data().NumUndo = 1;
    // The new start makes the screen take up the allowance just written to the save data.
    Play()->StartGame();
    EXPECT_FALSE(Ui().AdsUndo->ActiveSelf());
    TapTube(0);
    Seconds(0.3f);
    TapTube(2);
    Seconds(1.8f);
    Ui().OnUndo();
    EXPECT_EQ(Data().NumUndo, 0);
    EXPECT_TRUE(Ui().AdsUndo->ActiveSelf());
    Ui().OnUndo(); // offers the advertisement, which is not ready: nothing changes
    EXPECT_EQ(Data().NumUndo, 0);
    // Calls the reward directly, in place of a watched ad; the count goes from 0 to 5.
    Ui().RewardUndo();
    EXPECT_EQ(Data().NumUndo, 5);
    EXPECT_EQ(Ui().TextUndo->Content, "5");
    EXPECT_FALSE(Ui().AdsUndo->ActiveSelf());
}

TEST_F(PlayControllerTest, TheExtraTubeFillsTheNextSlotAndShowsItsRow) {
    struct Case {
        int Level;
        int Slot;
        int Row;
    } cases[] = {{2, 5, 1}, {30, 10, 2}};
    for (const Case& c : cases) {
        // Each case needs a fresh game, so the fixture is taken down and set up by hand; the last
        // set-up is left for the framework to take down.
        TearDown();
        SetUp();
        StartAt(c.Level);
        EXPECT_FALSE(Shown(c.Slot));
        EXPECT_FALSE(RowShown(c.Row));
        // Level 2 fills slots 0 to 4 and level 30 slots 0 to 9, so the extra tube is the first of
        // a row hidden until now.
        Ui().RewardMoreBottle();
        Ui().RewardMoreBottle(); // a second reward (a duplicated event) brings no second tube
        EXPECT_TRUE(Shown(c.Slot)) << "level " << c.Level;
        EXPECT_TRUE(RowShown(c.Row));
        EXPECT_FALSE(Shown(c.Slot + 1));
        EXPECT_EQ(Board().At(c.Slot), (Tube{-1, -1, -1, -1}));
        EXPECT_FALSE(Ui().ButtonMoreBotte->GetGameObject().ActiveSelf());
        Ui().OnReplay();
        // A replay takes the extra tube away and offers the button again, so the limit of one
        // holds for a deal, not for the level.
        EXPECT_TRUE(Ui().ButtonMoreBotte->GetGameObject().ActiveSelf());
        EXPECT_FALSE(Shown(c.Slot));
        Ui().RewardMoreBottle();
        EXPECT_TRUE(Shown(c.Slot)) << "one again on the replayed board";
    }
}

TEST_F(PlayControllerTest, ReplayStartsANewLayoutWithNothingSelected) {
    StartAt(5);
    TapTube(3);
    Seconds(0.3f);
    EXPECT_TRUE(Play()->BottleTemp->GetGameObject().ActiveSelf());
    TapObject(Ui().ButtonReplay->GetGameObject());
    EXPECT_EQ(Play()->CurrentBottle.Get(), nullptr);
    EXPECT_FALSE(Play()->BottleTemp->GetGameObject().ActiveSelf());
    // Both sides of the lift must be reversed: the copy hidden, and the tube's own content showing
    // at its resting height.
    EXPECT_TRUE(Slot(3).RectContent->GetGameObject().ActiveSelf());
    EXPECT_NEAR(Slot(3).RectContent->LocalPosition().y, 0, 1e-3f);
}

TEST_F(PlayControllerTest, StartEventsAreLoggedForTheFirstTenLevelsAndEveryFifth) {
    StartAt(0);
    for (int level : {0, 9, 10, 11, 14, 15, 20, 21}) {
        Firebase::Analytics::ClearEvents();
        Data().CurrentLevel = level;
        Play()->StartGame();
        // The rule goes by the index from 0 while the event's name counts from 1: index 15 logs
        // start_game_16, and index 14 logs nothing.
        bool logs = level <= 10 || level == 15 || level == 20;
        auto events = FirebaseEventNames();
        EXPECT_EQ(std::count(events.begin(), events.end(), "start_game_" + std::to_string(level + 1)), logs ? 1 : 0) << level;
    }
}

TEST_F(PlayControllerTest, AReplayMidPourEndsThePourCleanly) {
    StartAt(1);
    TapTube(0);
    Seconds(0.3f);
    TapTube(2); // pours one layer into the empty tube
    Seconds(0.6f);
    ASSERT_TRUE(Play()->IsPour);
    Play()->StartGame(); // as the next button may do while a pour runs in the victory sequence
    EXPECT_FALSE(Play()->IsPour);
    EXPECT_EQ(Play()->CurrentBottle.Get(), nullptr);
    EXPECT_EQ(Play()->CurrentBottlePour.Get(), nullptr);
    TapTube(0);
    EXPECT_EQ(Play()->CurrentBottle.Get(), &Slot(0)) << "the board takes taps again";
    // Three seconds outlast the 1.7 s of the abandoned pour, so a step of it still waiting to run
    // would show up in the checks below.
    Seconds(3);
    EXPECT_EQ(Play()->CurrentBottle.Get(), &Slot(0)) << "nothing of the old pour ends the new selection";
    EXPECT_TRUE(Play()->BottleTemp->GetGameObject().ActiveSelf());
    EXPECT_EQ(Board().At(2), (Tube{-1, -1, -1, -1}));
    // The pour was cut while a layer was filling; a fill left below 1 would draw that slot's next
    // liquid too low.
    for (int slot = 0; slot < 3; ++slot)
        for (auto& image : Slot(slot).ImageWaters) EXPECT_FLOAT_EQ(image->FillAmount, 1);
}

} // namespace
