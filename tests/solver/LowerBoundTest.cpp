#include "puzzle/solver/LowerBound.h"

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "puzzle/LevelController.h"

namespace {

constexpr int32_t E = TubeRules::EMPTY;

using Board = std::vector<Tube>;

Board Sorted(Board board) {
    std::sort(board.begin(), board.end());
    return board;
}

bool Won(const Board& board) {
    for (const Tube& tube : board) {
        if (tube[0] != E && !TubeRules::IsDone(tube)) return false;
    }
    return true;
}

// Every board reachable from `start` by the game's pours, with its fewest pours to won (-1 when
// it cannot be won): a breadth-first walk forward, then backward from the won boards.
std::map<Board, int> DistancesToWon(const Board& start) {
    std::map<Board, std::vector<Board>> comesFrom;
    std::deque<Board> queue{Sorted(start)};
    comesFrom[queue.front()];
    while (!queue.empty()) {
        const Board board = queue.front();
        queue.pop_front();
        for (std::size_t from = 0; from < board.size(); ++from) {
            if (TubeRules::IsDone(board[from])) continue;
            for (std::size_t to = 0; to < board.size(); ++to) {
                Board next = board;
                if (from == to || TubeRules::ApplyPour(next[from], next[to]) == 0) continue;
                next = Sorted(next);
                const auto [it, fresh] = comesFrom.try_emplace(next);
                it->second.push_back(board);
                if (fresh) queue.push_back(next);
            }
        }
    }
    std::map<Board, int> distance;
    for (const auto& [board, sources] : comesFrom) {
        distance[board] = -1;
        if (Won(board)) queue.push_back(board);
    }
    for (const Board& board : queue) distance[board] = 0;
    while (!queue.empty()) {
        const Board board = queue.front();
        queue.pop_front();
        for (const Board& source : comesFrom[board]) {
            if (distance[source] < 0) {
                distance[source] = distance[board] + 1;
                queue.push_back(source);
            }
        }
    }
    return distance;
}

// `colours` full tubes of four layers dealt at random, and two empty tubes.
Board Shuffled(int colours, std::mt19937& random) {
    std::vector<int32_t> layers;
    for (int colour = 0; colour < colours; ++colour) layers.insert(layers.end(), TubeRules::CAPACITY, colour);
    std::shuffle(layers.begin(), layers.end(), random);
    Board board(colours + 2, Tube{E, E, E, E});
    for (std::size_t i = 0; i < layers.size(); ++i) board[i / TubeRules::CAPACITY][i % TubeRules::CAPACITY] = layers[i];
    return board;
}

// Neither bound is ever above the true fewest pours, on every board reachable from the starts; the
// rings lift LowerBound above the plain heuristic somewhere, and the stranded pours lift theirs
// above LowerBound somewhere.
TEST(LowerBoundTest, NeverOverestimatesOnWholeStateSpaces) {
    std::vector<Board> starts = {
        // Two colours each on the other's home.
        {{0, 0, 1, 1}, {1, 1, 0, 0}, {E, E, E, E}, {E, E, E, E}},
        // A ring of three, and one where a run could leave onto a third tube.
        {{0, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 0, 0}, {E, E, E, E}, {E, E, E, E}},
        {{0, 0, 1, E}, {1, 1, 0, E}, {2, 1, 0, E}, {2, 2, 2, E}, {E, E, E, E}},
        // A ring of two with a third colour alongside, and one whose run can leave onto its own
        // colour above the other's run in its home.
        {{0, 1, 1, 2}, {1, 0, 0, 2}, {2, 2, 0, 1}, {E, E, E, E}, {E, E, E, E}},
        {{0, 1, E, E}, {1, 0, 1, E}, {2, 0, 0, E}, {2, 2, 2, 1}, {E, E, E, E}, {E, E, E, E}},
        // Stranded: colour 0's two layers above the 1 can land only on the 0 topping a full tube.
        {{0, 1, 0, 0}, {2, 1, 1, 0}, {2, 2, 2, 1}, {E, E, E, E}, {E, E, E, E}},
        // Stranded by order: each top 0 could land only on the other tube's bottom 0, under the other.
        {{0, 1, 2, 0}, {0, 2, 1, 0}, {1, 1, 2, 2}, {E, E, E, E}, {E, E, E, E}},
        // Not stranded: the lone 0 has room on top of its home's bottom run once that is clear.
        {{0, 1, 0, E}, {2, 1, 1, 0}, {2, 2, 2, 1}, {0, E, E, E}, {E, E, E, E}},
    };
    LevelController generator;
    Engine::Random::Seed(3);
    for (const int level : {2, 3, 4, 5, 5, 5, 5, 5, 5, 12, 12, 12, 12}) starts.push_back(generator.GetLevelInfo(level).ColorsData);
    std::mt19937 random(5);
    for (const int colours : {3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4}) starts.push_back(Shuffled(colours, random));

    int tighter = 0;
    int deeper = 0;
    for (const Board& start : starts) {
        for (const auto& [board, distance] : DistancesToWon(start)) {
            if (distance < 0) continue;
            const Solver::PackedBoard packed(board);
            const int bound = Solver::LowerBound(packed);
            const int stranded = packed.Heuristic() + Solver::StrandedPours(packed);
            ASSERT_LE(bound, distance) << ::testing::PrintToString(board);
            ASSERT_LE(stranded, distance) << ::testing::PrintToString(board);
            tighter += bound > packed.Heuristic();
            deeper += stranded > bound;
        }
    }
    EXPECT_GT(tighter, 0);
    EXPECT_GT(deeper, 0);
}

// A run that can land only where another run of its colour must leave first strands its colour,
// even when some landing has room for it; it takes the board's one pour that merges nothing.
TEST(LowerBoundTest, ARunWaitingForItsLandingToClearStrandsItsColour) {
    const Board waiting = {{0, 1, 2, 0}, {0, 2, 1, 0}, {1, 1, 2, 2}, {E, E, E, E}, {E, E, E, E}};
    const Solver::PackedBoard packed(waiting);
    EXPECT_EQ(Solver::StrandedPours(packed), 1);
    EXPECT_EQ(packed.Heuristic() + 1, DistancesToWon(waiting).at(Sorted(waiting)));
}

} // namespace
