#include <map>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/model/PlayBoard.h"
#include "puzzle/solver/PackedBoard.h"

namespace {

// A board of 2 to 16 tubes, each packed from the bottom with 0 to 4 layers of a few colours, so
// that tops often match and runs, full tubes and empty ones all occur.
std::vector<Tube> RandomBoard(std::mt19937& random) {
    std::uniform_int_distribution<int> tubes(2, 16), layers(0, 4), colours(1, 5);
    const int palette = colours(random);
    std::uniform_int_distribution<int32_t> colour(0, palette - 1);
    std::vector<Tube> board(static_cast<size_t>(tubes(random)), Tube{TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY});
    for (Tube& tube : board)
        for (int i = 0, size = layers(random); i < size; ++i) tube[static_cast<size_t>(i)] = colour(random);
    return board;
}

std::string Describe(const std::vector<Tube>& board) {
    std::string text;
    for (const Tube& tube : board) text += "{" + std::to_string(tube[0]) + "," + std::to_string(tube[1]) + "," + std::to_string(tube[2]) + "," + std::to_string(tube[3]) + "}";
    return text;
}

// The solver's move rule on packed tubes against the game's pour rule: every pour the solver
// tries is one the game allows, moving as many layers and leaving both tubes as the game's pour
// does; every pour the game allows is tried, except the two the solver leaves out on purpose
// (an empty target after the first empty tube, and a one-colour tube into an empty one).
TEST(MoveRuleTest, TheSolverTriesExactlyTheGamesPoursOverRandomBoards) {
    std::mt19937 random(31);
    int tried = 0, leftOut = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::vector<Tube> tubes = RandomBoard(random);
        SCOPED_TRACE(Describe(tubes));
        PlayBoard game;
        game.Deal({static_cast<int32_t>(tubes.size()), 0, 0, tubes});
        Solver::PackedBoard packed(tubes);
        std::map<std::pair<int, int>, Solver::Move> moves;
        Solver::ForEachMove(packed, [&](const Solver::Move& move) { moves[{move.From, move.To}] = move; });

        int firstEmpty = -1;
        for (int i = 0; i < game.Count() && firstEmpty < 0; ++i)
            if (TubeRules::GetCurrentSize(game.At(i)) == 0) firstEmpty = i;
        for (int from = 0; from < game.Count(); ++from) {
            for (int to = 0; to < game.Count(); ++to) {
                const int layers = game.CanPour(from, to);
                const auto found = moves.find({from, to});
                if (found == moves.end()) {
                    if (layers == 0) continue;
                    const bool intoEmpty = TubeRules::GetCurrentSize(game.At(to)) == 0;
                    const bool oneColour = Solver::ShapeOf(packed.At(from)).Runs == 1;
                    ASSERT_TRUE(intoEmpty && (to != firstEmpty || oneColour)) << from << " into " << to << " is left out";
                    ++leftOut;
                    continue;
                }
                ASSERT_GT(layers, 0) << from << " into " << to << " is not a pour of the game";
                ASSERT_EQ(found->second.Count, layers) << from << " into " << to;
                PlayBoard after = game;
                after.Pour(from, to);
                const Solver::Undo undo = packed.Apply(found->second);
                EXPECT_EQ(packed.At(from), Solver::Encode(after.At(from))) << from << " into " << to;
                EXPECT_EQ(packed.At(to), Solver::Encode(after.At(to))) << from << " into " << to;
                packed.Revert(undo);
                ++tried;
            }
        }
    }
    // The boards must reach both sides of the rule.
    EXPECT_GT(tried, 10000);
    EXPECT_GT(leftOut, 1000);
}

} // namespace
