#pragma once

#include "puzzle/solver/PackedBoard.h"
#include "puzzle/solver/SearchBudget.h"
#include "puzzle/solver/Solver.h"

namespace Solver {

// Each fills Status, Pours, StatesExplored and MemoryBytes; the start board is not won.

// Depth-first, best pour first, finishing pours forced.
Result SearchFast(const PackedBoard& start, SearchBudget& budget);
// A* on LowerBound, raised by the stranded pours as a board is opened (breadth-first where those
// bounds do not hold), bounded by a fast solution first.
Result SearchShortest(const PackedBoard& start, SearchBudget& budget);

} // namespace Solver
