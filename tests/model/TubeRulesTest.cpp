/*
 * Pins down the rules for single tubes on which pours are built: how many layers may move, when a
 * tube is done, and what its size and top colour are. A tube is four slots from bottom to top,
 * with EMPTY in the unused ones above the layers. The tests pass tubes by value in small tables,
 * then apply a real pour and check both tubes after it.
 */
#include "puzzle/model/TubeRules.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t E = TubeRules::EMPTY;

// The receiver comes first, in the argument order of GetNumCanPour. ApplyPour takes its tubes the
// other way round, with the pourer first.
struct PourCase {
    Tube Receiver;
    Tube Pourer;
    int Expected;
};

TEST(TubeRulesTest, PourCountFollowsTopRunAndRoom) {
    // The expected count is the smaller of the pourer's top run and the receiver's room, and zero
    // when the receiver has a different colour on top or the pourer is empty.
    const PourCase cases[] = {
        {{1, 1, E, E}, {2, 1, 1, 1}, 2}, // run of 3, room for 2: one stays behind
        {{E, E, E, E}, {3, 3, 5, 5}, 2}, // an empty receiver takes the whole top run
        {{4, E, E, E}, {4, 2, E, E}, 0}, // top colours differ
        {{1, 2, 3, 4}, {5, 4, E, E}, 0}, // receiver full
        {{3, 3, 3, 3}, {3, E, E, E}, 0}, // receiver full with the same colour
        {{E, E, E, E}, {E, E, E, E}, 0}, // pourer empty
        {{2, E, E, E}, {E, E, E, E}, 0},
        {{7, E, E, E}, {1, 7, 7, E}, 2}, // whole run fits
        {{E, E, E, E}, {2, 2, 2, 2}, 4},
        {{E, E, E, E}, {1, 2, 3, 4}, 1},
        {{9, 9, 9, E}, {1, 9, 9, 9}, 1},
    };
    for (const PourCase& c : cases) {
        EXPECT_EQ(TubeRules::GetNumCanPour(c.Receiver, c.Pourer), c.Expected)
            << "receiver {" << c.Receiver[0] << ',' << c.Receiver[1] << ',' << c.Receiver[2] << ',' << c.Receiver[3]
            << "} pourer {" << c.Pourer[0] << ',' << c.Pourer[1] << ',' << c.Pourer[2] << ',' << c.Pourer[3] << '}';
    }
}

TEST(TubeRulesTest, DoneOnlyWhenFullWithOneColour) {
    EXPECT_TRUE(TubeRules::IsDone({6, 6, 6, 6}));
    // Zero is a colour like the others, so four zeros are a finished tube, while four EMPTY slots
    // are not.
    EXPECT_TRUE(TubeRules::IsDone({0, 0, 0, 0}));
    EXPECT_FALSE(TubeRules::IsDone({6, 6, 6, E}));
    EXPECT_FALSE(TubeRules::IsDone({E, E, E, E}));
    EXPECT_FALSE(TubeRules::IsDone({6, 6, 6, 2}));
    // The odd layer lies at the bottom here, so comparing only the upper layers would not be
    // enough.
    EXPECT_FALSE(TubeRules::IsDone({2, 6, 6, 6}));
}

TEST(TubeRulesTest, SizeAndTopColour) {
    const struct {
        Tube T;
        int Size;
        int32_t Top;
    } cases[] = {{{E, E, E, E}, 0, E}, {{2, E, E, E}, 1, 2}, {{2, 7, E, E}, 2, 7}, {{1, 2, 3, 4}, 4, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(TubeRules::GetCurrentSize(c.T), c.Size);
        // The top colour is that of the highest filled slot, not of the last slot, and an empty
        // tube answers EMPTY.
        EXPECT_EQ(TubeRules::GetLastColor(c.T), c.Top);
    }
}

TEST(TubeRulesTest, ApplyPourMovesTheCountedLayersOnly) {
    Tube from{2, 1, 1, 1};
    Tube to{1, 1, E, E};
    // The top run is three layers but there is room for two, so one layer of colour 1 stays on the
    // pourer and the slots it gave up become EMPTY.
    EXPECT_EQ(TubeRules::ApplyPour(from, to), 2);
    EXPECT_EQ(from, (Tube{2, 1, E, E}));
    EXPECT_EQ(to, (Tube{1, 1, 1, 1}));

    Tube blocked{4, 2, E, E};
    Tube other{4, E, E, E};
    // The top colours 2 and 4 differ, so nothing moves and both tubes, passed by reference, must
    // keep their contents.
    EXPECT_EQ(TubeRules::ApplyPour(blocked, other), 0);
    EXPECT_EQ(blocked, (Tube{4, 2, E, E}));
    EXPECT_EQ(other, (Tube{4, E, E, E}));
}

} // namespace
