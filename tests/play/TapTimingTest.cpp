#include "play/PlayFixture.h"

namespace {

// Level 1: {1,6,1,6}, {6,1,6,1}, empty. Lift the empty tube, tap the first (nothing fits: the
// selection moves and the empty one starts settling), then at once tap the empty one again: the
// first pours into it before either move has ended.
TEST_F(PlayControllerTest, AQuickPourStartsFromTheLiftedTubeAndLeavesBothTubesAtRest) {
    StartAt(1);
    TapTube(2);
    Seconds(0.3f);
    TapTube(0);
    ASSERT_EQ(Play()->CurrentBottle.Get(), &Slot(0));
    TapTube(2);
    ASSERT_TRUE(Play()->IsPour);
    const Engine::Vector3 copy = Play()->BottleTemp->Transform().WorldPosition();
    const float from = Slot(0).Transform().WorldPosition().x, to = Slot(2).Transform().WorldPosition().x;
    EXPECT_TRUE(Play()->BottleTemp->GetGameObject().ActiveSelf()) << "the copy stands in for the lifted tube";
    EXPECT_FALSE(Slot(0).RectContent->GetGameObject().ActiveSelf());
    EXPECT_LT(std::abs(copy.x - from), 0.2f * std::abs(to - from)) << "the copy starts where the lifted tube is";

    Seconds(1.8f);
    ASSERT_FALSE(Play()->IsPour);
    EXPECT_EQ(Board().At(2), (Tube{6, -1, -1, -1}));
    for (int slot : {0, 2}) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(Slot(slot).RectContent->GetGameObject().ActiveSelf());
        EXPECT_NEAR(Slot(slot).RectContent->LocalPosition().y, 0, 1e-3f);
        EXPECT_NEAR(Slot(slot).RectContent->LocalRotationZ, 0, 1e-3f);
    }
    Seconds(1);
    EXPECT_NEAR(Slot(2).RectContent->LocalPosition().y, 0, 1e-3f) << "and stays there";
}

TEST_F(PlayControllerTest, TheLiftedCopyFollowsItsTubeWhenTheExtraTubeMovesTheRow) {
    StartAt(1); // three tubes in one row: a fourth moves them all
    TapTube(0);
    Seconds(0.3f);
    const float before = Slot(0).RectContent->WorldPosition().x;
    Ui().RewardMoreBottle();
    Frames(2);
    const Engine::Vector3 copy = Play()->BottleTemp->Transform().WorldPosition(), lifted = Slot(0).RectContent->WorldPosition();
    ASSERT_GT(std::abs(lifted.x - before), 0.1f) << "the row moved";
    EXPECT_NEAR(copy.x, lifted.x, 1e-3f);
    EXPECT_NEAR(copy.y, lifted.y, 1e-3f);
}

TEST_F(PlayControllerTest, UndoTakesTheFinishedLookOffTheTubeItEmpties) {
    StartAt(5);
    SetTube(0, {1, 1, -1, -1});
    SetTube(1, {2, 1, 1, 1});
    TapTube(1);
    Seconds(0.3f);
    TapTube(0);
    Seconds(2.6f);
    ASSERT_EQ(Board().At(0), (Tube{1, 1, 1, 1}));
    ASSERT_TRUE(LooksFinished(0));
    TapObject(Ui().ButtonUndo->GetGameObject());
    EXPECT_EQ(Board().At(0), (Tube{1, 1, 1, -1}));
    EXPECT_FALSE(LooksFinished(0));
    EXPECT_FALSE(LooksFinished(1));
}

} // namespace
