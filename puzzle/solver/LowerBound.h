#pragma once

#include "puzzle/solver/PackedBoard.h"

namespace Solver {

// Pours still needed at least, for a board where every colour has four layers: Heuristic(), plus
// one for each ring of colours that block one another.
//
// A pour lowers Heuristic() by one only when a whole run merges without taking its colour's last
// place on a bottom, or a colour with no place on a bottom goes into an empty tube. Along pours
// that all do, a colour on one bottom keeps that tube (its home) to the end, and runs only grow
// and never land anywhere new. So when the run right above colour c's home is colour d, d has one
// home too, and no run of d outside c's home but d's home's bottom has room for both, that run can
// leave only for d's home. Around a ring of such colours no run can ever leave, so some pour must
// not lower Heuristic(). A pour moves one colour, which lies on one ring at most.
int LowerBound(const PackedBoard& board);

// Pours that cannot lower Heuristic() yet some win needs, counted from runs that cannot leave
// their tubes by pours that do: Heuristic() + StrandedPours() is a lower bound too (for boards with
// four layers of each colour); dearer than LowerBound.
int StrandedPours(const PackedBoard& board);

} // namespace Solver
