/*
 * Checks how levels are built, from the fixed opening boards through patterned ones to scrambled
 * ones. Tests that compare two builds seed the shared random source before each build, so equal
 * boards mean equal draws, and then compare the next number to show that both builds left the
 * source in the same place. Loading over frames is held to the board that a single GetLevelInfo
 * call gives for the same seed. Where no seed is set, the checks cover only what must hold for
 * whatever was drawn: sizes, colour ranges and four layers per colour.
 */
#include "puzzle/LevelController.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

constexpr int32_t E = TubeRules::EMPTY;

// Which colours the board holds, and how many layers of each.
std::map<int32_t, int> LayerCounts(const LevelInfo& info) {
    // Empty slots are left out, so the size of the map is the number of colours on the board.
    std::map<int32_t, int> counts;
    for (const Tube& tube : info.ColorsData) {
        for (const int32_t entry : tube) {
            if (entry != E) ++counts[entry];
        }
    }
    return counts;
}

// Returns void because the ASSERT below needs it. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void ExpectWellFormed(const LevelInfo& info) {
    ASSERT_EQ(info.NumBottle, static_cast<int32_t>(info.ColorsData.size()));
    const std::map<int32_t, int> counts = LayerCounts(info);
    EXPECT_EQ(static_cast<int32_t>(counts.size()), info.NumColor);
    for (const auto& [colour, count] : counts) {
        EXPECT_GE(colour, 0);
        EXPECT_LE(colour, 11);
        EXPECT_EQ(count, 4) << "colour " << colour;
    }
    for (const Tube& tube : info.ColorsData) {
        // A gap fails however the layers are counted: in {3, E, 3, E} a length of 1 or of 2 still
        // leaves the second 3 in a slot that must be empty.
        const int size = LevelController::LenB(tube);
        for (int slot = size; slot < 4; ++slot) EXPECT_EQ(tube[slot], E) << "layers not packed";
    }
}

// BlankBottle is compared as a stated value, not counted from the tubes: level 1 expects 0
// although its third tube is empty.
TEST(LevelControllerTest, FirstThreeLevelsAreFixed) {
    const struct {
        int Level;
        int32_t NumColor;
        int32_t BlankBottle;
        std::vector<Tube> Tubes;
    } cases[] = {
        {0, 1, 0, {{1, E, E, E}, {1, 1, 1, E}}},
        {1, 2, 0, {{1, 6, 1, 6}, {6, 1, 6, 1}, {E, E, E, E}}},
        {2, 3, 2, {{1, 6, 8, 1}, {6, 6, 8, 1}, {8, 1, 6, 8}, {E, E, E, E}, {E, E, E, E}}},
    };
    LevelController controller;
    for (const auto& c : cases) {
        // The second call shows that building a level leaves nothing behind that alters the next
        // build.
        for (int call = 0; call < 2; ++call) {
            const LevelInfo info = controller.GetLevelInfo(c.Level);
            EXPECT_EQ(info.ColorsData, c.Tubes) << "level " << c.Level;
            EXPECT_EQ(info.NumBottle, static_cast<int32_t>(c.Tubes.size()));
            EXPECT_EQ(info.NumColor, c.NumColor);
            EXPECT_EQ(info.BlankBottle, c.BlankBottle);
            EXPECT_EQ(controller.CurrentLevel.ColorsData, info.ColorsData);
        }
    }
}

// Levels 3 and 4 keep their layout and draw distinct colours below 9 for its letters.
TEST(LevelControllerTest, TeachingLevelsKeepTheirPattern) {
    // The letters double as indexes into letterColour, so they must run from 0 without gaps; _
    // marks a slot that must be empty.
    constexpr int a = 0, b = 1, c = 2, d = 3, e = 4, _ = -1;
    const struct {
        int Level;
        int Letters;
        std::vector<Tube> Pattern;
    } cases[] = {
        {3, 3, {{a, b, c, c}, {a, b, a, b}, {c, a, b, c}, {_, _, _, _}, {_, _, _, _}}},
        {4, 5, {{a, b, c, d}, {b, a, c, d}, {d, e, b, e}, {b, d, e, c}, {a, a, e, c}, {_, _, _, _}, {_, _, _, _}}},
    };
    LevelController controller;
    for (const auto& level : cases) {
        // The colours are drawn anew on each call, so a clash or an out-of-range colour could
        // escape a single try.
        for (int call = 0; call < 20; ++call) {
            const LevelInfo info = controller.GetLevelInfo(level.Level);
            ASSERT_EQ(info.ColorsData.size(), level.Pattern.size());
            EXPECT_EQ(info.NumColor, level.Letters);
            EXPECT_EQ(info.BlankBottle, 2);
            std::vector<int32_t> letterColour(level.Letters, E);
            for (std::size_t i = 0; i < level.Pattern.size(); ++i) {
                for (int slot = 0; slot < 4; ++slot) {
                    const int letter = level.Pattern[i][slot];
                    const int32_t entry = info.ColorsData[i][slot];
                    if (letter == _) {
                        EXPECT_EQ(entry, E);
                        continue;
                    }
                    // The first sight of a letter fixes its colour and later ones must match it.
                    // In the first tube of level 3, {a, b, c, c}, slot 2 sets the colour of c and
                    // slot 3 is held to it.
                    if (letterColour[letter] == E) letterColour[letter] = entry;
                    EXPECT_EQ(entry, letterColour[letter]) << "level " << level.Level << " tube " << i;
                }
            }
            // Sorting puts equal colours side by side for adjacent_find, and makes front and back
            // the smallest and largest for the range checks.
            std::vector<int32_t> sorted = letterColour;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "letters share a colour";
            EXPECT_GE(sorted.front(), 0);
            EXPECT_LT(sorted.back(), 9);
        }
    }
}

TEST(LevelControllerTest, BoardSizeGrowsWithLevel) {
    const struct {
        int Level;
        int32_t NumBottle;
    } cases[] = {{4, 7}, {5, 7}, {9, 7}, {10, 8}, {29, 9}, {30, 10}, {39, 10}, {40, 11}, {54, 11}, {55, 12}, {69, 12}, {70, 13}, {84, 13}, {85, 14}, {5000, 14}};
    // The table takes levels on both sides of a step, such as 39 with 10 tubes and 40 with 11.
    // Level 5000 shows that growth stops at 14 tubes, whose 12 colours use up the whole range 0 to
    // 11.
    LevelController controller;
    for (const auto& c : cases) {
        const LevelInfo info = controller.GetLevelInfo(c.Level);
        EXPECT_EQ(info.NumBottle, c.NumBottle) << "level " << c.Level;
        EXPECT_EQ(info.NumColor, c.NumBottle - 2) << "level " << c.Level;
        EXPECT_EQ(info.BlankBottle, 2) << "level " << c.Level;
        ExpectWellFormed(info);
    }
}

TEST(LevelControllerTest, GeneratedBoardsHoldEachColourFourTimes) {
    LevelController controller;
    for (const int level : {5, 12, 33, 48, 61, 77, 90, 150}) {
        for (int board = 0; board < 3; ++board) {
            SCOPED_TRACE("level " + std::to_string(level));
            ExpectWellFormed(controller.GetLevelInfo(level));
        }
    }
}

// The scramble exactly as the level rules read it, without the generator's shortcuts; both must
// make the same draws and so build the same board from the same seed.
std::vector<Tube> ReferenceScramble(int level, int numBottle) {
    const int numColor = numBottle - 2;
    // The order of draws is part of what is compared: colours first, then the step count, then two
    // shuffles for each step.
    const std::vector<int> colours = LevelController::RandomNumbers(numColor, 12);
    std::vector<Tube> board;
    for (int i = 0; i < numColor; ++i) board.push_back({colours[i], colours[i], colours[i], colours[i]});
    while (static_cast<int>(board.size()) < numBottle) board.push_back({E, E, E, E});
    const int steps = Engine::Random::Range(1000, 1200) + 20 * level;
    for (int step = 0; step < steps; ++step) {
        // k orders the target tubes and l the source tubes. Swapping these two lines would hand
        // each the other's draws and build another board.
        const std::vector<int> k = LevelController::RandomNumbers(numBottle, numBottle);
        const std::vector<int> l = LevelController::RandomNumbers(numBottle, numBottle);
        for (const int s : l) {
            for (const int t : k) {
                // Lengths are taken again for each pair, since an earlier move in the same step
                // may have changed them. With packed layers, the length is also the index of the
                // first free slot.
                const int a = LevelController::LenB(board[s]);
                const int b = LevelController::LenB(board[t]);
                // Impossible pairs are passed over before the coin is drawn. Drawing first would
                // use up extra numbers and shift everything after them.
                if (a == 0 || b > 3 || s == t) continue;
                if (Engine::Random::Range(0, 2) == 1) continue;
                // A lone layer may always leave, emptying its tube. Otherwise the top layer moves
                // only if the one beneath has its colour: {3, 5, 5, E} gives up a 5 and becomes
                // {3, 5, E, E}, which then stays as it is. So a moved layer could go back onto its
                // own colour or into an empty tube. The target's colour is not looked at.
                if (a == 1) {
                    board[t][b] = board[s][0];
                    board[s][0] = E;
                } else if (board[s][a - 1] == board[s][a - 2]) {
                    board[t][b] = board[s][a - 1];
                    board[s][a - 1] = E;
                }
            }
        }
    }
    return board;
}

TEST(LevelControllerTest, ScrambleMakesTheDrawsOfTheRules) {
    LevelController controller;
    for (const int level : {5, 23, 47, 160}) {
        for (const uint64_t seed : {1u, 2u, 99u}) {
            Engine::Random::Seed(seed);
            const LevelInfo info = controller.GetLevelInfo(level);
            // This draw probes where the build left the source; the same probe after the reference
            // shows whether both used as many numbers.
            const uint64_t after = Engine::Random::Next();
            Engine::Random::Seed(seed);
            // The reference takes its tube count from the board under test, so this compares the
            // scramble and not the size, which BoardSizeGrowsWithLevel covers.
            EXPECT_EQ(info.ColorsData, ReferenceScramble(level, info.NumBottle)) << "level " << level << " seed " << seed;
            EXPECT_EQ(Engine::Random::Next(), after) << "a different number of draws";
        }
    }
}

// The component's frames, without a scene.
struct FrameDrivenLevels : LevelController {
    using LevelController::Update;
};

// A level past one frame's steps is made over frames, with the draws of one go: the same board,
// and the source goes on as after one go, whatever else draws meanwhile (and that draws numbers
// of its own, not the board's).
TEST(LevelControllerTest, AHighLevelLoadsOverFramesWithTheBoardOfOneGo) {
    constexpr int LEVEL = 2000; // over 41,000 steps
    Engine::Random::Seed(5);
    // The first numbers this seed gives, kept for comparison with those drawn during the load.
    // Taking them moves the source, hence the second seeding below.
    std::vector<int> fromTheStart;
    for (int i = 0; i < 3; ++i) fromTheStart.push_back(Engine::Random::Range(0, 1 << 30));
    Engine::Random::Seed(5);
    LevelController once;
    const LevelInfo expected = once.GetLevelInfo(LEVEL);
    const uint64_t after = Engine::Random::Next();

    Engine::Random::Seed(5);
    FrameDrivenLevels levels;
    std::optional<LevelInfo> shown;
    levels.LoadLevel(LEVEL, [&shown](const LevelInfo& info) { shown = info; });
    std::vector<int> meanwhile;
    int frames = 0;
    // The cap turns a load that never finishes into a failed assertion instead of an endless loop.
    while (!shown && frames < 100) {
        ASSERT_TRUE(levels.IsLoading());
        // Plays the part of other code drawing between frames, once a frame for up to three
        // frames.
        if (meanwhile.size() < fromTheStart.size()) meanwhile.push_back(Engine::Random::Range(0, 1 << 30));
        levels.Update();
        ++frames;
    }
    ASSERT_TRUE(shown);
    EXPECT_FALSE(levels.IsLoading());
    EXPECT_GT(frames, 1);
    // The step count cannot pass 1200 + 20 * 2000 = 41200. The division rounds down, so the added
    // 1 allows for a last, partly filled frame.
    EXPECT_LE(frames, (1200 + 20 * LEVEL) / LevelController::STEPS_PER_FRAME + 1);
    EXPECT_EQ(shown->ColorsData, expected.ColorsData);
    EXPECT_EQ(levels.CurrentLevel.ColorsData, expected.ColorsData);
    EXPECT_EQ(Engine::Random::Next(), after);
    EXPECT_NE(meanwhile, fromTheStart);
}

TEST(LevelControllerTest, ALevelWithinAFramesStepsLoadsAtOnce) {
    Engine::Random::Seed(3);
    LevelController once;
    // Level 300 needs at most 1200 + 20 * 300 = 7200 steps, and the callback is expected before
    // LoadLevel returns, with no Update call.
    const LevelInfo expected = once.GetLevelInfo(300);
    Engine::Random::Seed(3);
    LevelController levels;
    std::optional<LevelInfo> shown;
    levels.LoadLevel(300, [&shown](const LevelInfo& info) { shown = info; });
    ASSERT_TRUE(shown);
    EXPECT_FALSE(levels.IsLoading());
    EXPECT_EQ(shown->ColorsData, expected.ColorsData);
}

// A second load finishes the first, so the draws stay those of two boards made in one go each.
TEST(LevelControllerTest, ALoadUnderWayIsFinishedByTheNext) {
    Engine::Random::Seed(9);
    LevelController once;
    // This board is thrown away; building it moves the source to where the second board's draws
    // begin.
    once.GetLevelInfo(2000);
    const LevelInfo second = once.GetLevelInfo(7);
    const uint64_t after = Engine::Random::Next();
    Engine::Random::Seed(9);
    LevelController levels;
    int firstShown = 0;
    std::optional<LevelInfo> shown;
    levels.LoadLevel(2000, [&firstShown](const LevelInfo&) { ++firstShown; });
    ASSERT_TRUE(levels.IsLoading());
    levels.LoadLevel(7, [&shown](const LevelInfo& info) { shown = info; });
    ASSERT_TRUE(shown);
    // The overtaken load still makes its draws, but its callback is not called.
    EXPECT_EQ(firstShown, 0);
    EXPECT_EQ(shown->ColorsData, second.ColorsData);
    EXPECT_EQ(Engine::Random::Next(), after);
}

TEST(LevelControllerTest, RandomNumbersDrawsDistinctValues) {
    EXPECT_TRUE(LevelController::RandomNumbers(0, 12).empty());
    EXPECT_TRUE(LevelController::RandomNumbers(-3, 12).empty());
    std::vector<int> identity(12);
    std::iota(identity.begin(), identity.end(), 0);
    bool reordered = false;
    // A shuffle can come out in order by chance, so one reordered result in ten calls is enough.
    // Sorted, each result must be 0 to 11 with no repeats.
    for (int call = 0; call < 10; ++call) {
        std::vector<int> drawn = LevelController::RandomNumbers(12, 12);
        reordered = reordered || drawn != identity;
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, identity);
    }
    EXPECT_TRUE(reordered);
}

// Collects logged messages so that a test can count them. The sink holds a pointer to the fixture,
// so TearDown must replace it before the fixture is destroyed.
class LevelControllerBadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetSink([this](Engine::LogLevel, const std::string& message) { Logged.push_back(message); });
    }
    void TearDown() override { Engine::Debug::SetSink(nullptr); }
    std::vector<std::string> Logged;
};

TEST_F(LevelControllerBadInputTest, TooManyNumbersAreClampedToThePool) {
    std::vector<int> drawn = LevelController::RandomNumbers(5, 3);
    std::sort(drawn.begin(), drawn.end());
    // Asking for 5 out of 3 gives each of the 3 once, with a single message.
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Logged.size(), 1u);
}

TEST_F(LevelControllerBadInputTest, NegativeLevelGivesTheFirstLevel) {
    LevelController controller;
    // Level 0 has a fixed layout, so the boards can be compared without a seed. The one message
    // expected covers both calls, so level 0 itself must log nothing.
    EXPECT_EQ(controller.GetLevelInfo(-4).ColorsData, controller.GetLevelInfo(0).ColorsData);
    EXPECT_EQ(Logged.size(), 1u);
}

TEST(LevelControllerTest, LenBCountsLayers) {
    EXPECT_EQ(LevelController::LenB({5, 5, E, E}), 2);
    EXPECT_EQ(LevelController::LenB({5, 5, 5, 5}), 4);
    EXPECT_EQ(LevelController::LenB({E, E, E, E}), 0);
}

} // namespace
