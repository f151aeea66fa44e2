/*
 * Checks hints by obeying them: each hinted pour is made on a copy of a generated board until
 * enough tubes are finished, and the solver says independently which boards can be won at all. One
 * test starts from each unfinished state along a solution and also compares the number of pours
 * with a shortest search. The other offers the extra tube and checks that it is used only where
 * needed.
 */
#include <gtest/gtest.h>

#include <string>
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

const Tube EMPTY_TUBE{TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY};

// Only a solved search counts; one that ends in any other way is treated as not winnable.
bool Winnable(const std::vector<Tube>& board, bool extraTube) {
    Solver::Options options;
    options.ExtraTube = extraTube;
    return Solver::Solve(board, options).Status == Solver::Outcome::Solved;
}

// Where following the hints from a board ended.
struct Followed {
    bool Won = false;
    bool AddedTube = false;
    std::string Problem; // why it did not win
};

// Pours what each hint shows until the board is won, adding the extra tube where a hint says so.
Followed FollowHints(std::vector<Tube> board, int coloursToWin, bool tubeOnOffer) {
    Followed followed;
    // Adding the extra tube goes through the continue below and so uses up one of the 300 turns
    // too. The limit ends a run whose hints go round in circles.
    for (int pours = 0; Finished(board) < coloursToWin; ++pours) {
        if (pours == 300) {
            followed.Problem = "no win in 300 pours";
            return followed;
        }
        const BoardSolving::Answer hint = BoardSolving::Advise(board, tubeOnOffer, BoardSolving::Question::Hint);
        const std::string where = " after " + std::to_string(pours) + " hinted pours";
        if (hint.Verdict != BoardSolving::Verdict::Winnable) {
            followed.Problem = (hint.Verdict == BoardSolving::Verdict::Stuck ? "a dead end" : "no answer") + where;
            return followed;
        }
        if (hint.AddTube) {
            // The offer is withdrawn once the tube is added, so a second request for it is a fault
            // in the hints.
            if (!tubeOnOffer) {
                followed.Problem = "the extra tube hinted twice" + where;
                return followed;
            }
            board.push_back(EMPTY_TUBE);
            tubeOnOffer = false;
            followed.AddedTube = true;
            continue;
        }
        // The condition also makes the pour: ApplyPour moves the layers and returns how many, and
        // 0 means the hinted pour was not possible.
        if (hint.From < 0 || hint.To >= static_cast<int>(board.size()) ||
            TubeRules::ApplyPour(board[static_cast<size_t>(hint.From)], board[static_cast<size_t>(hint.To)]) == 0) {
            followed.Problem = "a hint that is no pour" + where;
            return followed;
        }
    }
    followed.Won = true;
    return followed;
}

// A few random legal pours, as a player might make before asking.
void PourAtRandom(std::vector<Tube>& board, int pours) {
    for (int made = 0; made < pours; ++made) {
        // Rebuilt for each pour, since each one changes what is legal. Pours out of finished tubes
        // are left out.
        std::vector<std::pair<size_t, size_t>> legal;
        for (size_t from = 0; from < board.size(); ++from)
            for (size_t to = 0; to < board.size(); ++to)
                if (to != from && !TubeRules::IsDone(board[from]) && TubeRules::GetNumCanPour(board[to], board[from]) > 0)
                    legal.emplace_back(from, to);
        // A board with no legal pour keeps the pours made so far, so fewer than asked for may
        // happen.
        if (legal.empty()) return;
        const auto [from, to] = legal[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(legal.size())))];
        TubeRules::ApplyPour(board[from], board[to]);
    }
}

class HintTest : public ::testing::Test {
protected:
    // Ask answers through the installed solver; TearDown takes it out again so that it does not
    // linger for other suites.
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
        // Only the first NumBottle entries belong to the board, so the rest are cut off.
        std::vector<Tube> state(info.ColorsData.begin(), info.ColorsData.begin() + info.NumBottle);
        Solver::Result path = Solver::Solve(state, {});
        ASSERT_EQ(path.Status, Solver::Outcome::Solved) << "level " << level;
        for (size_t step = 0; step <= path.Pours.size(); ++step) {
            if (Finished(state) < info.NumColor) {
                // The hints play on a copy, because state has to go on along the solver's own
                // solution.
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
                    // A single hint from an unfinished search may cost extra pours, so such a run
                    // is left out of the length comparison.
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
    // Guards against a run that passes because it checked hardly anything.
    EXPECT_GT(statesChecked, 500);
    EXPECT_GT(shortestChecked, statesChecked / 2) << "the shortest search should finish on most of these boards";
}

// With the extra tube on offer, from the start of 4,530 generated boards and from a state a few
// random pours into each (where a third of them need the tube): following the hints wins every
// board that can be won, and adds the extra tube only to boards that cannot be won without it.
TEST_F(HintTest, WithTheExtraTubeOfferedHintsWinAndAddItOnlyWhereNeeded) {
    LevelController generator;
    int followed = 0, deadEnds = 0, needlessTubes = 0, neededTubes = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Engine::Random::Seed(seed);
        for (int level = 50; level <= 200; ++level) {
            LevelInfo info = generator.GetLevelInfo(level);
            std::vector<Tube> start(info.ColorsData.begin(), info.ColorsData.begin() + info.NumBottle);
            std::vector<Tube> later = start;
            // Range leaves out its upper end, so this makes 1 to 15 pours.
            PourAtRandom(later, Engine::Random::Range(1, 16));
            for (const std::vector<Tube>* board : {&start, &later}) {
                const std::string name = "seed " + std::to_string(seed) + " level " + std::to_string(level) + (board == &start ? " start" : " later");
                const bool asItIs = Winnable(*board, false);
                // The second search runs only when the first fails. A board that is lost even with
                // the tube must be called stuck, and is not followed.
                if (!asItIs && !Winnable(*board, true)) {
                    EXPECT_EQ(BoardSolving::Advise(*board, true, BoardSolving::Question::Hint).Verdict, BoardSolving::Verdict::Stuck) << name;
                    continue;
                }
                ++followed;
                const Followed result = FollowHints(*board, info.NumColor, true);
                // The counter goes up only for a run that was not won. Five failures are printed
                // at most, but all are counted for the check at the end.
                if (!result.Won && ++deadEnds <= 5) ADD_FAILURE() << name << ": " << result.Problem;
                if (result.AddedTube) ++(asItIs ? needlessTubes : neededTubes);
                if (result.AddedTube && asItIs && needlessTubes <= 5) ADD_FAILURE() << name << ": the extra tube, though the board can be won without it";
            }
        }
    }
    EXPECT_EQ(deadEnds, 0);
    EXPECT_EQ(needlessTubes, 0);
    EXPECT_GT(neededTubes, 500) << "the table should hold boards only the extra tube wins";
    // Two boards for each of the 4,530 levels make 9,060, so most must have been winnable and
    // followed.
    EXPECT_GT(followed, 8000);
}

} // namespace
