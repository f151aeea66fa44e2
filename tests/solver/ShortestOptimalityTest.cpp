#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "puzzle/LevelController.h"
#include "puzzle/solver/Solver.h"
#include "support/BreadthFirst.h"

namespace {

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
        EXPECT_EQ(static_cast<int>(result.Pours.size()), BreadthFirstPours(info.ColorsData, info.NumColor).value());
    }
}

} // namespace
