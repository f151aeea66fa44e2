/*
 * Checks a solver's answer by playing it out. The board comes by value and each pour changes that
 * copy, so a pour is judged on the state the earlier ones left. The first bad pour ends the replay
 * with its index and tubes in the message. With no pours at all, the starting board itself must
 * already be won.
 */
#pragma once
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/model/TubeRules.h"
#include "puzzle/solver/Solver.h"

// Plays the pours on the board with the game's own tube rules, not the solver's model, and
// tells whether they are all legal and leave it won.
inline ::testing::AssertionResult ReplaysToWin(std::vector<Tube> board, const std::vector<Solver::Pour>& pours,
                                               bool extraTube = false) {
    if (extraTube) board.push_back({TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY});
    std::set<int32_t> colours;
    for (const Tube& tube : board) {
        for (const int32_t entry : tube) {
            if (entry != TubeRules::EMPTY) colours.insert(entry);
        }
    }
    const int count = static_cast<int>(board.size());
    for (std::size_t i = 0; i < pours.size(); ++i) {
        const Solver::Pour& pour = pours[i];
        const std::string which = "pour " + std::to_string(i) + " (" + std::to_string(pour.From) + ">" +
                                  std::to_string(pour.To) + ")";
        // This must come before the tubes are indexed. count includes the extra tube, so its
        // index, one past the original board, is valid.
        if (pour.From < 0 || pour.From >= count || pour.To < 0 || pour.To >= count || pour.From == pour.To) {
            return ::testing::AssertionFailure() << which << " names no pair of tubes";
        }
        if (TubeRules::IsDone(board[pour.From])) return ::testing::AssertionFailure() << which << " pours a finished tube";
        if (TubeRules::ApplyPour(board[pour.From], board[pour.To]) == 0) {
            return ::testing::AssertionFailure() << which << " moves nothing";
        }
    }
    int done = 0;
    for (const Tube& tube : board) done += TubeRules::IsDone(tube);
    // Only totals are compared: tubes holding colours 2 and 5, both finished, beside an empty one
    // give 2 against 2.
    if (done != static_cast<int>(colours.size())) {
        return ::testing::AssertionFailure() << done << " tubes finished of " << colours.size() << " colours";
    }
    return ::testing::AssertionSuccess();
}
