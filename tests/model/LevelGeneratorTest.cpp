#include "puzzle/model/LevelGenerator.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

// A repeatable source of draws without the engine: a small linear congruential generator.
uint64_t lcgState = 0;
int LcgRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    lcgState = lcgState * 6364136223846793005ull + 1442695040888963407ull;
    return minInclusive + static_cast<int>((lcgState >> 33) % static_cast<uint64_t>(maxExclusive - minInclusive));
}
int stopChecks = 0;
bool StopAtOnce() { return ++stopChecks > 0; }

TEST(LevelGeneratorTest, BoardsComeFromTheGivenDrawsAlone) {
    const DrawSource draws{&LcgRange};
    for (const int level : {3, 4, 5, 40, 200}) {
        lcgState = 7;
        const LevelInfo first = LevelGenerator::Generate(level, draws);
        lcgState = 7;
        EXPECT_EQ(LevelGenerator::Generate(level, draws).ColorsData, first.ColorsData) << "level " << level;
        lcgState = 8;
        EXPECT_NE(LevelGenerator::Generate(level, draws).ColorsData, first.ColorsData) << "level " << level;
    }
}

TEST(LevelGeneratorTest, AStopLeavesTheSolvedBoard) {
    lcgState = 1;
    stopChecks = 0;
    const LevelInfo info = LevelGenerator::Generate(60, DrawSource{&LcgRange, &StopAtOnce});
    EXPECT_EQ(stopChecks, 1);
    int full = 0;
    for (const Tube& tube : info.ColorsData) full += TubeRules::IsDone(tube) ? 1 : 0;
    EXPECT_EQ(full, info.NumColor);
}

TEST(LevelGeneratorTest, NegativeLevelsAndOversizedDrawsAreClamped) {
    const DrawSource draws{&LcgRange};
    EXPECT_EQ(LevelGenerator::Generate(-2, draws).ColorsData, LevelGenerator::Generate(0, draws).ColorsData);
    EXPECT_EQ(LevelGenerator::RandomNumbers(9, 4, draws).size(), 4u);
    EXPECT_TRUE(LevelGenerator::RandomNumbers(0, 4, draws).empty());
}

} // namespace
