/*
 * Checks that a level's board depends on the level number and the draws passed in and on nothing
 * else. A seeded source with a draw counter feeds the generator, so two runs can be compared tube
 * by tube and draw by draw. The generator is driven in one go through Generate, or as a draft
 * whose steps are scrambled in slices until none are left. Further tests look at a draft before
 * its first step and at arguments out of range.
 */
#include "puzzle/model/LevelGenerator.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

// A repeatable source of draws without the engine: a small linear congruential generator that
// counts its draws.
struct LcgDraws {
    // The tests seed by aggregate initialisation, as in LcgDraws{7}, so this has to stay the first
    // member.
    uint64_t State = 0;
    long long Made = 0;
    int Range(int minInclusive, int maxExclusive) {
        ++Made;
        // An empty range gives its lower bound and leaves State alone, yet the call has already
        // been counted in Made.
        if (maxExclusive <= minInclusive) return minInclusive;
        State = State * 6364136223846793005ull + 1442695040888963407ull;
        // The shift keeps the upper 31 bits, because the low bits of such a generator repeat after
        // short periods.
        return minInclusive + static_cast<int>((State >> 33) % static_cast<uint64_t>(maxExclusive - minInclusive));
    }
};

TEST(LevelGeneratorTest, BoardsComeFromTheGivenDrawsAlone) {
    for (const int level : {3, 4, 5, 40, 200}) {
        LcgDraws first{7};
        LcgDraws again{7};
        LcgDraws other{8};
        const LevelInfo board = LevelGenerator::Generate(level, first);
        EXPECT_EQ(LevelGenerator::Generate(level, again).ColorsData, board.ColorsData) << "level " << level;
        EXPECT_NE(LevelGenerator::Generate(level, other).ColorsData, board.ColorsData) << "level " << level;
    }
}

// However the steps are sliced, the draws and so the board are those of one go.
TEST(LevelGeneratorTest, AScrambleInSlicesMakesTheBoardOfOneGo) {
    for (const int level : {5, 47, 300}) {
        LcgDraws whole{11};
        const LevelInfo board = LevelGenerator::Generate(level, whole);
        for (const long long slice : {1LL, 7LL, 1000LL}) {
            LcgDraws sliced{11};
            LevelGenerator::LevelDraft draft(level, sliced);
            int calls = 0;
            while (draft.StepsLeft() > 0) {
                draft.Scramble(slice, sliced);
                ++calls;
            }
            EXPECT_EQ(draft.Board().ColorsData, board.ColorsData) << "level " << level << ", slices of " << slice;
            // An equal count shows that slicing neither adds nor drops a draw, even where the
            // boards would match anyway.
            EXPECT_EQ(sliced.Made, whole.Made) << "level " << level << ", slices of " << slice;
            EXPECT_GT(calls, 1);
        }
    }
}

TEST(LevelGeneratorTest, BeforeItsStepsAGeneratedBoardIsSolved) {
    LcgDraws draws{1};
    const LevelGenerator::LevelDraft draft(60, draws);
    // For level 60 the bounds are 2200 and 2400, with the upper one excluded.
    EXPECT_GE(draft.StepsLeft(), 1000 + 20 * 60);
    EXPECT_LT(draft.StepsLeft(), 1200 + 20 * 60);
    const LevelInfo info = draft.Board();
    int full = 0;
    // Empty tubes do not count as done, so the sum equals NumColor only when every colour fills a
    // tube of its own.
    for (const Tube& tube : info.ColorsData) full += TubeRules::IsDone(tube) ? 1 : 0;
    EXPECT_EQ(full, info.NumColor);
}

TEST(LevelGeneratorTest, NegativeLevelsAndOversizedDrawsAreClamped) {
    LcgDraws draws;
    // Both calls take from the same source one after the other, so equal boards also mean that the
    // position in the draws makes no difference here.
    EXPECT_EQ(LevelGenerator::Generate(-2, draws).ColorsData, LevelGenerator::Generate(0, draws).ColorsData);
    EXPECT_EQ(LevelGenerator::RandomNumbers(9, 4, draws).size(), 4u);
    EXPECT_TRUE(LevelGenerator::RandomNumbers(0, 4, draws).empty());
}

} // namespace
