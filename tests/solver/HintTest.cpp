#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "puzzle/BoardSolving.h"
#include "puzzle/LevelController.h"
#include "puzzle/GameSolving.h"
#include "puzzle/solver/Solver.h"

namespace {

int Finished(const std::vector<Tube>& board) {
    int done = 0;
    for (const Tube& tube : board) done += TubeRules::IsDone(tube);
    return done;
}

class HintTest : public ::testing::Test {
protected:
    void SetUp() override { Solver::InstallForGame(); }
    void TearDown() override { BoardSolving::Install(nullptr); }
};

// From every state along a solution of 50 generated boards, following hints wins; in the fewest
// pours wherever every hint on the way came from a finished shortest search.
TEST_F(HintTest, FollowingHintsWinsFromEveryStateAlongASolution) {
    LevelController generator;
    Engine::Random::Seed(25);
    Solver::Options shortest;
    shortest.SearchMode = Solver::Mode::Shortest;
    int statesChecked = 0, shortestChecked = 0;
    for (int b = 0; b < 50; ++b) {
        const int level = 5 + b;
        LevelInfo info = generator.GetLevelInfo(level);
        std::vector<Tube> state(info.ColorsData.begin(), info.ColorsData.begin() + info.NumBottle);
        Solver::Result path = Solver::Solve(state, {});
        ASSERT_EQ(path.Status, Solver::Outcome::Solved) << "level " << level;
        for (size_t step = 0; step <= path.Pours.size(); ++step) {
            if (Finished(state) < info.NumColor) {
                std::vector<Tube> board = state;
                int pours = 0;
                bool allShortest = true;
                while (Finished(board) < info.NumColor) {
                    BoardSolving::Answer hint = BoardSolving::Ask(board, false, BoardSolving::Question::Hint);
                    ASSERT_EQ(hint.Verdict, BoardSolving::Verdict::Winnable) << "level " << level << " step " << step;
                    ASSERT_GE(hint.From, 0);
                    ASSERT_LT(hint.To, static_cast<int>(board.size())) << "no extra tube was offered";
                    ASSERT_GT(TubeRules::ApplyPour(board[static_cast<size_t>(hint.From)], board[static_cast<size_t>(hint.To)]), 0)
                        << "level " << level << " step " << step;
                    allShortest = allShortest && hint.Shortest;
                    ASSERT_LE(++pours, 200) << "level " << level << " step " << step;
                }
                ++statesChecked;
                if (allShortest) {
                    ++shortestChecked;
                    EXPECT_EQ(static_cast<size_t>(pours), Solver::Solve(state, shortest).Pours.size()) << "level " << level << " step " << step;
                }
            }
            if (step < path.Pours.size())
                TubeRules::ApplyPour(state[static_cast<size_t>(path.Pours[step].From)], state[static_cast<size_t>(path.Pours[step].To)]);
        }
    }
    EXPECT_GT(statesChecked, 500);
    EXPECT_GT(shortestChecked, statesChecked / 2) << "the shortest search should finish on most of these boards";
}

} // namespace
