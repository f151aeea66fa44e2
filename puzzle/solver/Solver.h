#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/model/TubeRules.h"

// Finds pours that win a board under the game's own rules: the top run of a tube moves onto an
// empty tube or onto the same top colour, as many layers as fit; a finished tube never pours; the
// board is won when as many tubes are finished as there are colours on it.
namespace Solver {

enum class Mode {
    Fast,     // any solution, quickly and close to the shortest
    Shortest, // a solution with the fewest pours
};

enum class Outcome { Solved,
                     Unsolvable,
                     GaveUp };

struct Options {
    Mode SearchMode = Mode::Fast;
    // Appends one empty tube; pours may then name it by the index board.size().
    bool ExtraTube = false;
    double TimeLimitSeconds = 10.0;
    std::size_t MemoryLimitBytes = std::size_t{512} << 20;
};

struct Pour {
    int From = 0;
    int To = 0;
};

struct Result {
    Outcome Status = Outcome::GaveUp;
    std::vector<Pour> Pours;
    double Seconds = 0.0;
    std::uint64_t StatesExplored = 0;
    // Peak bytes held by the search's own tables.
    std::size_t MemoryBytes = 0;
};

// Searches the board; a board that BoardProblem rejects gives GaveUp and one log line.
Result Solve(const std::vector<Tube>& board, const Options& options);

// Why the board is not one the game could show (entries beyond -1..11, a layer above an empty
// slot, too many tubes), naming the tube by index; empty when it is fine.
std::string BoardProblem(const std::vector<Tube>& board);

const char* ToString(Outcome outcome);

} // namespace Solver
