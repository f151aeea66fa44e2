/*
 * Filters the legal pours for the searches, cutting the list to one when a pour completes a tube.
 */
#include "puzzle/solver/MoveChoice.h"

namespace Solver {

void CollectMoves(const PackedBoard& board, std::vector<Move>& moves) {
    moves.clear();
    bool finishing = false;
    ForEachMove(board, [&](const Move& move) {
        if (finishing) return;
        const TubeShape to = ShapeOf(board.At(move.To));
        // For example, a lone run of three plus a pour of one makes four. The flag then silences
        // ForEachMove's remaining calls.
        if (board.FourOfEach() && to.Runs == 1 && to.Size + move.Count == SLOTS) {
            moves.assign(1, move);
            finishing = true;
            return;
        }
        moves.push_back(move);
    });
}

} // namespace Solver
