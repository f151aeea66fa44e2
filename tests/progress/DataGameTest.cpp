/*
 * Checks how a record counts unlocked tubes and themes and how it steps to the next level. Each
 * status array is set in turn while the other stays as new, which shows that the two counts don't
 * influence each other: a new array counts as 1.
 */
#include <gtest/gtest.h>

#include "puzzle/progress/DataGame.h"

TEST(DataGame, CountsOnlyTheSixEntriesOnOfferAndNeverReadsPastTheArray) {
    // Entry 7 is set but lies past the six that count, so 0, 3 and 7 give 2.
    auto ownedAt = [](std::initializer_list<int> indices, std::size_t length) {
        std::vector<bool> status(length, false);
        for (const int index : indices) status[index] = true;
        return status;
    };
    const struct {
        const char* Name;
        std::vector<bool> Status;
        std::int32_t Owned;
    } cases[] = {
        {"0, 3 and 7 of 20", ownedAt({0, 3, 7}, 20), 2},
        {"all 20", std::vector<bool>(20, true), 6},
        {"0 and 5 of 6", ownedAt({0, 5}, 6), 2},
        {"short array", {true, false, true}, 2},
        {"empty array", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DataGame tubes;
        tubes.TubeStatus = c.Status;
        EXPECT_EQ(tubes.NumUnlockTube(), c.Owned);
        EXPECT_EQ(tubes.NumUnlockTheme(), 1);

        DataGame themes;
        themes.ThemeStatus = c.Status;
        EXPECT_EQ(themes.NumUnlockTheme(), c.Owned);
        EXPECT_EQ(themes.NumUnlockTube(), 1);
    }
}

TEST(DataGame, TheNextLevelStopsAtTheLastOneWithoutOverflow) {
    EXPECT_EQ(DataGame::NextLevel(0), 1);
    EXPECT_EQ(DataGame::NextLevel(DataGame::MAX_LEVEL - 1), DataGame::MAX_LEVEL);
    EXPECT_EQ(DataGame::NextLevel(DataGame::MAX_LEVEL), DataGame::MAX_LEVEL);
}
