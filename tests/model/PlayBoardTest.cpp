/*
 * Plays short games on hand-made boards and checks the tubes, the history and the win state after
 * each move. A pour returns the number of layers moved, and zero means that neither the tubes nor
 * the history changed. Undo works from that history, newest pour first, and a new deal clears it.
 * Tubes are listed bottom layer first, with the empty slots at the end.
 */
#include "puzzle/model/PlayBoard.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t E = TubeRules::EMPTY;

PlayBoard Dealt(std::vector<Tube> tubes, int colours) {
    PlayBoard board;
    // Braced initialisers are evaluated from left to right, so the size is read before the vector
    // is moved away. In a plain function call that order would not be guaranteed.
    board.Deal({static_cast<int32_t>(tubes.size()), colours, 0, std::move(tubes)});
    return board;
}

TEST(PlayBoardTest, APourChangesBothTubesAtOnceAndIsRecorded) {
    PlayBoard board = Dealt({{1, 1, E, E}, {2, 1, 1, 1}, {E, E, E, E}}, 2);
    EXPECT_EQ(board.Pour(1, 0), 2); // room for two of the three
    EXPECT_EQ(board.At(0), (Tube{1, 1, 1, 1}));
    EXPECT_EQ(board.At(1), (Tube{2, 1, E, E}));
    EXPECT_EQ(board.History(), (std::vector<PlayBoard::GameAction>{{1, 0}}));
    // Tube 0 is now four layers of colour 1, while tube 1 still holds 2 and 1, so one tube is done
    // and the game goes on.
    EXPECT_EQ(board.DoneCount(), 1);
    EXPECT_FALSE(board.IsWon());
}

TEST(PlayBoardTest, ARefusedPourChangesNothingAndIsNotRecorded) {
    const std::vector<Tube> tubes{{3, 3, 3, 3}, {2, 3, E, E}, {4, 2, E, E}, {E, E, E, E}};
    PlayBoard board = Dealt(tubes, 3);
    const struct {
        const char* Name;
        int From, To;
    } cases[] = {
        {"from a finished tube", 0, 3},
        {"into a full tube", 1, 0},
        {"onto another colour", 1, 2},
        {"into itself", 1, 1},
        {"from an empty tube", 3, 1},
        {"from no tube", 4, 3},
        {"into no tube", 1, -1},
    };
    // All the cases share one board, so a refused pour that changed something would also show in
    // the comparison after the loop.
    for (const auto& c : cases) {
        EXPECT_EQ(board.CanPour(c.From, c.To), 0) << c.Name;
        EXPECT_EQ(board.Pour(c.From, c.To), 0) << c.Name;
    }
    EXPECT_EQ(board.Tubes(), tubes);
    EXPECT_TRUE(board.History().empty());
}

TEST(PlayBoardTest, UndoTakesBackOneLayerOfTheLastPourAndForgetsIt) {
    PlayBoard board = Dealt({{5, E, E, E}, {6, 5, 5, 5}, {E, E, E, E}}, 2);
    ASSERT_EQ(board.Pour(1, 2), 3);
    ASSERT_EQ(board.Pour(0, 2), 1);
    EXPECT_TRUE(board.IsDone(2));
    // This pour moved a single layer, so taking back one layer restores it completely.
    EXPECT_EQ(board.Undo(), (PlayBoard::GameAction{0, 2}));
    EXPECT_EQ(board.At(0), (Tube{5, E, E, E}));
    EXPECT_EQ(board.At(2), (Tube{5, 5, 5, E}));
    EXPECT_EQ(board.Undo(), (PlayBoard::GameAction{1, 2})) << "one layer of three comes back";
    EXPECT_EQ(board.At(1), (Tube{6, 5, E, E}));
    EXPECT_EQ(board.At(2), (Tube{5, 5, E, E}));
    // Two pours were recorded and both entries are used up, even though two layers of the first
    // pour are still in tube 2. A further undo returns nullopt and leaves the tubes as they are.
    EXPECT_EQ(board.Undo(), std::nullopt);
    EXPECT_EQ(board.At(1), (Tube{6, 5, E, E}));
}

TEST(PlayBoardTest, TheExtraTubeComesLastAndADealStartsAfresh) {
    PlayBoard board = Dealt({{7, 7, 7, 8}, {8, 8, 8, 7}}, 2);
    EXPECT_EQ(board.AddTube(), 2);
    // The 8 on tube 0 goes to the extra tube, the 7 on tube 1 then completes tube 0, and the
    // parked 8 completes tube 1. The extra tube ends empty, which does not stand in the way of a
    // win.
    ASSERT_EQ(board.Pour(0, 2), 1);
    ASSERT_EQ(board.Pour(1, 0), 1);
    ASSERT_EQ(board.Pour(2, 1), 1);
    EXPECT_TRUE(board.IsWon());
    // The new board has one finished tube, so it counts as won with no pour made, and the added
    // tube is gone with the old board.
    board.Deal({1, 1, 0, {{9, 9, 9, 9}}});
    EXPECT_EQ(board.Count(), 1);
    EXPECT_TRUE(board.History().empty());
    EXPECT_TRUE(board.IsWon());
}

} // namespace
