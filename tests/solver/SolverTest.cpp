/*
 * Runs the solver in its fast and shortest modes and checks what each reports. Hand-made boards
 * pin the outcome and the fewest pours, while generated boards compare the modes with each other
 * and with an extra tube. Answers are replayed under the game's own rules through ReplaysToWin, so
 * a mistake in the solver's model of a pour would show. Exhausted limits and malformed boards must
 * both end in GaveUp, which is kept apart from a proven Unsolvable.
 */
#include "puzzle/solver/Solver.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "puzzle/LevelController.h"
#include "solver/Replay.h"

namespace {

using Solver::Mode;
using Solver::Outcome;

// Tubes are written bottom first, so {1, E, E, E} is a single layer lying at the bottom.
constexpr int32_t E = TubeRules::EMPTY;
constexpr Mode MODES[] = {Mode::Fast, Mode::Shortest};

// Twelve colours and two empty tubes, and about seven thousand states before every pour is
// found to lead nowhere.
const std::vector<Tube> TWELVE_COLOUR_DEAD_END = {
    {0, 2, 7, 6}, {11, 2, 5, 6}, {1, 4, 1, 7}, {6, 5, 8, 9}, {10, 11, 5, 3}, {1, 10, 0, 5}, {4, 8, 3, 0}, {7, 3, 11, 0}, {8, 3, 11, 6}, {4, 8, 7, 1}, {9, 2, 4, 10}, {9, 10, 2, 9}, {E, E, E, E}, {E, E, E, E}};

// No way to win it without pouring only part of a run.
const std::vector<Tube> NEEDS_PARTIAL_POUR = {{2, 1, 0, 0}, {2, 2, 0, E}, {1, 1, E, E}, {1, 2, 0, E}};

// The time and memory limits stay at the defaults of Options; the test of the limits builds its
// own options instead.
Solver::Result Solve(const std::vector<Tube>& board, Mode mode, bool extraTube = false) {
    Solver::Options options;
    options.SearchMode = mode;
    options.ExtraTube = extraTube;
    return Solver::Solve(board, options);
}

const char* Name(Mode mode) { return mode == Mode::Fast ? "fast" : "shortest"; }

// ShortestPours is exact for the shortest mode and a lower limit for the fast one. It is not read
// when Expected is something other than Solved, so those rows hold 0.
struct KnownBoard {
    const char* Name;
    std::vector<Tube> Board;
    bool ExtraTube;
    Outcome Expected;
    int ShortestPours;
};

TEST(SolverTest, SmallBoardsWithKnownAnswers) {
    // In "the extra tube opens it" both tubes are full with different tops, so nothing moves until
    // tube 2 is added. Then 0>2, 1>0, 1>2, 0>1, 0>2, 1>0, 1>2 wins in the 7 pours expected.
    const KnownBoard cases[] = {
        {"one pour", {{1, E, E, E}, {1, 1, 1, E}}, false, Outcome::Solved, 1},
        {"needs a partial pour", NEEDS_PARTIAL_POUR, false, Outcome::Solved, 8},
        {"already won", {{2, 2, 2, 2}, {E, E, E, E}, {5, 5, 5, 5}}, false, Outcome::Solved, 0},
        {"no pour is legal", {{0, 1, 0, 1}, {1, 0, 1, 0}}, false, Outcome::Unsolvable, 0},
        {"the extra tube opens it", {{0, 1, 0, 1}, {1, 0, 1, 0}}, true, Outcome::Solved, 7},
        {"pours go round in circles", {{0, 1, E, E}, {2, 1, 1, 1}, {0, 0, 0, E}, {2, 2, 2, E}}, false, Outcome::Unsolvable, 0},
        {"twelve colours, dead end", TWELVE_COLOUR_DEAD_END, false, Outcome::Unsolvable, 0},
        {"colours of two to eight layers",
         {{3, 0, 4, 2}, {4, 0, 0, 1}, {1, 1, 0, 1}, {2, 1, 1, 1}, {0, 0, 3, 4}, {4, 3, 4, 3}, {1, 0, 0, E}},
         true,
         Outcome::Solved,
         14},
    };
    for (const KnownBoard& c : cases) {
        for (const Mode mode : MODES) {
            SCOPED_TRACE(std::string(c.Name) + ", " + Name(mode));
            const Solver::Result result = Solve(c.Board, mode, c.ExtraTube);
            ASSERT_EQ(result.Status, c.Expected);
            // Each pour of an answer leads to one more state, so the search must have explored at
            // least that many. The board already won passes with no pours.
            EXPECT_GE(result.StatesExplored, result.Pours.size());
            if (c.Expected != Outcome::Solved) {
                EXPECT_TRUE(result.Pours.empty());
                continue;
            }
            EXPECT_TRUE(ReplaysToWin(c.Board, result.Pours, c.ExtraTube));
            if (mode == Mode::Shortest) {
                EXPECT_EQ(static_cast<int>(result.Pours.size()), c.ShortestPours);
            } else {
                EXPECT_GE(static_cast<int>(result.Pours.size()), c.ShortestPours);
            }
        }
    }
}

TEST(SolverTest, PartialPourIsTakenWhenNothingElseWins) {
    for (const Mode mode : MODES) {
        SCOPED_TRACE(Name(mode));
        const Solver::Result result = Solve(NEEDS_PARTIAL_POUR, mode);
        ASSERT_EQ(result.Status, Outcome::Solved);
        // A copy to play on, because ApplyPour changes the tubes it is given.
        std::vector<Tube> board = NEEDS_PARTIAL_POUR;
        bool partial = false;
        for (const Solver::Pour& pour : result.Pours) {
            // This is a reference into the board, so the size and the run have to be measured
            // before ApplyPour alters the tube.
            Tube& from = board[pour.From];
            const int size = TubeRules::GetCurrentSize(from);
            // Counts the layers of one colour on top. For {2, 1, 0, 0} the run is 2; poured onto
            // {2, 2, 0, E} only 1 layer fits, and 1 < 2 marks a partial pour.
            int run = 1;
            while (run < size && from[size - 1 - run] == from[size - 1]) ++run;
            // Once partial is true, || skips ApplyPour and the board stops following the pours.
            // That does not affect the result, since the flag cannot turn false again.
            partial = partial || TubeRules::ApplyPour(from, board[pour.To]) < run;
        }
        EXPECT_TRUE(partial);
    }
}

TEST(SolverTest, GeneratedBoardsAreSolvedAndReplayToWin) {
    // The fixed seed makes the generated boards repeat from run to run. Adding or reordering
    // generator calls changes which boards are tested.
    Engine::Random::Seed(5);
    LevelController generator;
    for (const int level : {5, 20, 60, 200}) {
        for (int board = 0; board < 3; ++board) {
            const std::vector<Tube> tubes = generator.GetLevelInfo(level).ColorsData;
            const Solver::Result fast = Solve(tubes, Mode::Fast);
            const Solver::Result shortest = Solve(tubes, Mode::Shortest);
            SCOPED_TRACE("level " + std::to_string(level) + " board " + std::to_string(board));
            ASSERT_EQ(fast.Status, Outcome::Solved);
            ASSERT_EQ(shortest.Status, Outcome::Solved);
            EXPECT_TRUE(ReplaysToWin(tubes, fast.Pours));
            EXPECT_TRUE(ReplaysToWin(tubes, shortest.Pours));
            EXPECT_LE(shortest.Pours.size(), fast.Pours.size());
            const Solver::Result extra = Solve(tubes, Mode::Shortest, true);
            ASSERT_EQ(extra.Status, Outcome::Solved);
            EXPECT_TRUE(ReplaysToWin(tubes, extra.Pours, true));
            // The shortest answer without the extra tube still works with that tube left unused,
            // so having it can never make the shortest answer longer.
            EXPECT_LE(extra.Pours.size(), shortest.Pours.size());
        }
    }
}

// The board has to be one that takes long to settle: on a small one the search could prove
// Unsolvable before a limit stopped it.
TEST(SolverTest, LimitsTurnALongSearchIntoGivingUp) {
    for (const Mode mode : MODES) {
        SCOPED_TRACE(Name(mode));
        Solver::Options options;
        options.SearchMode = mode;
        options.TimeLimitSeconds = 0;
        EXPECT_EQ(Solver::Solve(TWELVE_COLOUR_DEAD_END, options).Status, Outcome::GaveUp);
        // The time limit is raised again so that the one-byte memory limit is what ends this
        // second search.
        options.TimeLimitSeconds = 10;
        options.MemoryLimitBytes = 1;
        const Solver::Result result = Solver::Solve(TWELVE_COLOUR_DEAD_END, options);
        EXPECT_EQ(result.Status, Outcome::GaveUp);
        EXPECT_TRUE(result.Pours.empty());
    }
}

class SolverBadBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink holds a pointer to this fixture, so TearDown must remove it before the fixture
        // is destroyed. GoogleTest runs TearDown even after a failed ASSERT.
        Engine::Debug::SetSink([this](Engine::LogLevel, const std::string& message) { Logged.push_back(message); });
    }
    void TearDown() override { Engine::Debug::SetSink(nullptr); }
    std::vector<std::string> Logged;
};

TEST_F(SolverBadBoardTest, BoardsTheGameCannotShowAreRefused) {
    // Problem is the exact text BoardProblem returns, and must also appear somewhere within the
    // logged message. The 65 tubes are one more than the limit the message names.
    const struct {
        std::vector<Tube> Board;
        const char* Problem;
    } cases[] = {
        {{{1, 1, 1, 1}, {12, E, E, E}}, "tube 1 holds colour 12"},
        {{{-2, 1, 1, 1}}, "tube 0 holds colour -2"},
        {{{1, E, 1, E}}, "tube 0 has a layer above an empty slot"},
        {std::vector<Tube>(65, Tube{E, E, E, E}), "more than 64 tubes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Problem);
        EXPECT_EQ(Solver::BoardProblem(c.Board), c.Problem);
        // Drops messages from the previous case and from the direct BoardProblem call, so the
        // count below covers Solve alone.
        Logged.clear();
        const Solver::Result result = Solve(c.Board, Mode::Fast);
        EXPECT_EQ(result.Status, Outcome::GaveUp);
        // An ASSERT rather than an EXPECT, because the next check reads Logged[0].
        ASSERT_EQ(Logged.size(), 1u);
        EXPECT_NE(Logged[0].find(c.Problem), std::string::npos);
    }
    // This board uses colours 0 to 11, so it checks the accepted side of the range, just below the
    // refused 12.
    EXPECT_EQ(Solver::BoardProblem(TWELVE_COLOUR_DEAD_END), "");
}

} // namespace
