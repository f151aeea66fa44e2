/*
 * Checks a board, packs it and hands it to the search the options choose. The check has to come
 * first because packing relies on it, and a board already won returns at once with no pours, since
 * the searches expect one that is not. The budget is created before all this, so the reported
 * seconds include it.
 */
#include "puzzle/solver/Solver.h"

#include <string>

#include "engine/core/Log.h"
#include "puzzle/solver/PackedBoard.h"
#include "puzzle/solver/SearchBudget.h"
#include "puzzle/solver/Searches.h"

namespace Solver {

namespace {

// Packing stores colour + 1 in a nibble, so 11 becomes 12 and still fits.
constexpr int32_t MAX_COLOUR = 11;

} // namespace

std::string BoardProblem(const std::vector<Tube>& board) {
    if (board.size() > MAX_TUBES) return "more than " + std::to_string(MAX_TUBES) + " tubes";
    for (std::size_t i = 0; i < board.size(); ++i) {
        bool emptySeen = false;
        for (const int32_t entry : board[i]) {
            if (entry < TubeRules::EMPTY || entry > MAX_COLOUR) {
                return "tube " + std::to_string(i) + " holds colour " + std::to_string(entry);
            }
            if (entry == TubeRules::EMPTY) {
                emptySeen = true;
            } else if (emptySeen) {
                return "tube " + std::to_string(i) + " has a layer above an empty slot";
            }
        }
    }
    return {};
}

Result Solve(const std::vector<Tube>& board, const Options& options) {
    SearchBudget budget(options);
    std::vector<Tube> tubes = board;
    // Added before the check, so the extra tube counts towards the limit: 64 tubes plus this one
    // are rejected.
    if (options.ExtraTube) tubes.push_back({TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY});

    Result result;
    if (const std::string problem = BoardProblem(tubes); !problem.empty()) {
        // The result keeps its default status, GaveUp.
        Engine::Debug::LogError("Solver: cannot search this board: " + problem);
    } else if (const PackedBoard start(tubes); start.IsWon()) {
        result.Status = Outcome::Solved;
    } else {
        result = options.SearchMode == Mode::Fast ? SearchFast(start, budget) : SearchShortest(start, budget);
    }
    result.Seconds = budget.ElapsedSeconds();
    return result;
}

const char* ToString(Outcome outcome) {
    switch (outcome) {
    case Outcome::Solved: return "solved";
    case Outcome::Unsolvable: return "unsolvable";
    case Outcome::GaveUp: return "gave up";
    }
    return "?";
}

} // namespace Solver
