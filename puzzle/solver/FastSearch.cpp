#include <algorithm>

#include "puzzle/solver/MoveChoice.h"
#include "puzzle/solver/Searches.h"
#include "puzzle/solver/StateMap.h"

namespace Solver {

namespace {

struct Frame {
    Undo Arrived;   // the pour that led here (unused for the start)
    uint32_t Begin; // this state's pours in the shared move list
    uint32_t Next;  // the next one to try
    uint32_t End;
};

struct ScoredMove {
    int Score;
    Move Pour;
};

// Higher first: pours that bring the board closer to won by its bound, then those that empty a
// tube, then merges before pours into the empty tube.
int Score(const PackedBoard& board, const Move& move) {
    const bool empties = ShapeOf(board.At(move.From)).Size == move.Count;
    return 4 * board.HeuristicGain(move) + (empties ? 2 : 0) + (board.At(move.To) != 0 ? 1 : 0);
}

// Appends the pours to try from here, best first. `pours` and `scored` are scratch space kept
// across calls.
void AppendMoves(const PackedBoard& board, std::vector<Move>& pours, std::vector<ScoredMove>& scored, std::vector<Move>& moves) {
    CollectMoves(board, pours);
    scored.clear();
    for (const Move& move : pours) scored.push_back({Score(board, move), move});
    // Insertion sort: stable, and a state has a few dozen pours at most, too few for a buffer.
    for (std::size_t i = 1; i < scored.size(); ++i) {
        const ScoredMove move = scored[i];
        std::size_t j = i;
        for (; j > 0 && scored[j - 1].Score < move.Score; --j) scored[j] = scored[j - 1];
        scored[j] = move;
    }
    for (const ScoredMove& move : scored) moves.push_back(move.Pour);
}

} // namespace

Result SearchFast(const PackedBoard& start, SearchBudget& budget) {
    Result result;
    PackedBoard board = start;
    StateMap visited;
    visited.Insert(board.Key(), 0);
    std::vector<Move> moves;
    std::vector<Move> pours;
    std::vector<ScoredMove> scored;
    std::vector<Frame> stack;
    AppendMoves(board, pours, scored, moves);
    stack.push_back(Frame{{}, 0, 0, static_cast<uint32_t>(moves.size())});
    result.Status = Outcome::Unsolvable;
    result.StatesExplored = 1;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.Next == frame.End) {
            if (stack.size() > 1) board.Revert(frame.Arrived);
            moves.resize(frame.Begin);
            stack.pop_back();
            continue;
        }
        const Move move = moves[frame.Next++];
        const Undo undo = board.Apply(move);
        if (!visited.Insert(board.Key(), 0)) {
            board.Revert(undo);
            continue;
        }
        ++result.StatesExplored;
        const std::size_t memory = visited.MemoryBytes() + moves.capacity() * sizeof(Move) +
                                   stack.capacity() * sizeof(Frame);
        result.MemoryBytes = std::max(result.MemoryBytes, memory);
        if (board.IsWon()) {
            for (std::size_t i = 1; i < stack.size(); ++i) {
                result.Pours.push_back({stack[i].Arrived.Pour.From, stack[i].Arrived.Pour.To});
            }
            result.Pours.push_back({move.From, move.To});
            result.Status = Outcome::Solved;
            return result;
        }
        if (budget.Exhausted(memory)) {
            result.Status = Outcome::GaveUp;
            return result;
        }
        const uint32_t begin = static_cast<uint32_t>(moves.size());
        AppendMoves(board, pours, scored, moves);
        stack.push_back(Frame{undo, begin, begin, static_cast<uint32_t>(moves.size())});
    }
    return result;
}

} // namespace Solver
