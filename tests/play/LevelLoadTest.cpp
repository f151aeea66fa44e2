// A high level's board is made over frames: the stage shows no board and takes no taps until it is
// ready, and then shows the board one go would have made.
#include "engine/core/Random.h"
#include "play/PlayFixture.h"
#include "puzzle/solver/EngineDraws.h"

namespace {

TEST_F(PlayControllerTest, AHighLevelsBoardComesOverFramesWhileTheStageWaits) {
    constexpr int LEVEL = 3000; // over 61,000 scramble steps
    StartAt(0);
    Engine::Random::Seed(4);
    const LevelInfo expected = GenerateLevel(LEVEL);
    Engine::Random::Seed(4);
    Firebase::Analytics::ClearEvents();
    Data().CurrentLevel = LEVEL;
    Play()->StartGame();
    EXPECT_TRUE(Play()->IsBusy());
    EXPECT_FALSE(Shown(0)) << "the last board is gone";
    EXPECT_EQ(Events("start_game_3001"), 0);
    // A replay meanwhile is not taken: it would make the board again.
    TapObject(Ui().ButtonReplay->GetGameObject());
    int frames = 2;
    for (; Play()->IsBusy() && frames < 60; ++frames) Frames(1);
    ASSERT_FALSE(Play()->IsBusy());
    EXPECT_GT(frames, 2);
    ASSERT_EQ(Play()->LevelController->CurrentLevel.ColorsData, expected.ColorsData);
    for (int i = 0; i < expected.NumBottle; ++i) {
        EXPECT_TRUE(Shown(i));
        EXPECT_EQ(Play()->Board().At(i), expected.ColorsData[static_cast<size_t>(i)]) << "tube " << i;
    }
    EXPECT_FALSE(Shown(expected.NumBottle));
    EXPECT_EQ(Events("start_game_3001"), 1);
    int open = 0;
    while (Play()->Board().IsDone(open)) ++open;
    TapTube(open);
    EXPECT_EQ(Play()->CurrentBottle.Get(), &Slot(open)) << "the board takes taps";
}

} // namespace
