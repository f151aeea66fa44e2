#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "puzzle/model/TubeRules.h"

// An oracle for the solver: the fewest pours that win the board, by plain breadth-first search over
// every legal pour with the game's tube rules (won: as many finished tubes as colours). -1 when
// the board cannot be won; nullopt when it would visit more than `maxBoards` boards.
inline std::optional<int> BreadthFirstPours(const std::vector<Tube>& start, int numColor,
                                            std::size_t maxBoards = static_cast<std::size_t>(-1)) {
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
                if (seen.insert(sorted(next)).second) {
                    if (seen.size() > maxBoards) return std::nullopt;
                    queue.emplace_back(std::move(next), depth + 1);
                }
            }
        }
    }
    return -1;
}
