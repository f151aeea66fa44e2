#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "puzzle/LevelController.h"
#include "puzzle/solver/Solver.h"

namespace {

// Fewest pours to win, by plain breadth-first search over every legal pour with the game's tube
// rules; -1 when the board cannot be won.
int BreadthFirstPours(const std::vector<Tube>& start, int numColor) {
    auto won = [numColor](const std::vector<Tube>& board) {
        return std::count_if(board.begin(), board.end(), TubeRules::IsDone) == numColor;
    };
    auto sorted = [](std::vector<Tube> board) {
        std::sort(board.begin(), board.end());
        return board;
    };
    std::set<std::vector<Tube>> seen{sorted(start)};
    std::deque<std::pair<std::vector<Tube>, int>> queue{{start, 0}};
    while (!queue.empty()) {
        auto [board, depth] = queue.front();
        queue.pop_front();
        if (won(board)) return depth;
        for (std::size_t from = 0; from < board.size(); ++from) {
            if (TubeRules::IsDone(board[from])) continue;
            for (std::size_t to = 0; to < board.size(); ++to) {
                if (from == to) continue;
                std::vector<Tube> next = board;
                if (TubeRules::ApplyPour(next[from], next[to]) == 0) continue;
                if (seen.insert(sorted(next)).second) queue.emplace_back(std::move(next), depth + 1);
            }
        }
    }
    return -1;
}

TEST(ShortestOptimalityTest, MatchesBreadthFirstSearchOnSmallBoards) {
    LevelController generator;
    std::vector<LevelInfo> boards;
    for (int level = 1; level <= 4; ++level) boards.push_back(generator.GetLevelInfo(level));
    // Generated boards up to ten tubes, where the shortest search's pruning matters and a plain
    // breadth-first search is still quick.
    Engine::Random::Seed(8);
    for (const int level : {5, 5, 5, 5, 12, 12, 12, 12, 20, 20, 20, 20, 30, 30, 30, 30}) boards.push_back(generator.GetLevelInfo(level));
    Solver::Options options;
    options.SearchMode = Solver::Mode::Shortest;
    for (const LevelInfo& info : boards) {
        const Solver::Result result = Solver::Solve(info.ColorsData, options);
        ASSERT_EQ(result.Status, Solver::Outcome::Solved);
        EXPECT_EQ(static_cast<int>(result.Pours.size()), BreadthFirstPours(info.ColorsData, info.NumColor));
    }
}

} // namespace
