#pragma once
#include <vector>

#include "puzzle/solver/PackedBoard.h"

namespace Solver {

// The pours a search tries from this board, into `moves` (cleared first): ForEachMove's, or, when
// every colour has four layers and a pour finishes a tube, that pour alone.
//
// Some shortest win starts with that pour. Its colour lies only in the two tubes, one of them
// holding nothing else, and a colour only ever goes onto itself or into an empty tube: so it
// never covers another colour, and a tube of it alone remains throughout any win (the other
// tube has room for three layers of it at most). Finishing first and dropping the win's pours
// of that colour (one at least) leaves its other pours legal and moving the same layers, with an
// empty tube wherever the win had one. With other counts the finished tube may leave a layer of
// its colour behind, where it blocks.
void CollectMoves(const PackedBoard& board, std::vector<Move>& moves);

} // namespace Solver
