#include <algorithm>
#include <functional>

#include "puzzle/solver/LowerBound.h"
#include "puzzle/solver/MoveChoice.h"
#include "puzzle/solver/Searches.h"
#include "puzzle/solver/StateMap.h"

namespace Solver {

namespace {

struct Node {
    uint32_t Parent;
    uint16_t Depth;
    Move Arrived;
    bool Deepened = false; // its bound counts the stranded pours
};

// Open-list entry ordered by f, then by h (deeper first among equals), then by age.
uint64_t OpenEntry(int f, int h, uint32_t node) {
    return (static_cast<uint64_t>(f) << 48) | (static_cast<uint64_t>(h) << 32) | node;
}

class Arena {
public:
    explicit Arena(int tubes) : _tubes(tubes) {}

    uint32_t Add(const Node& node, const PackedBoard& board) {
        _nodes.push_back(node);
        _counts.push_back(board.Counts());
        _codes.insert(_codes.end(), board.Codes().begin(), board.Codes().end());
        return static_cast<uint32_t>(_nodes.size() - 1);
    }
    const Node& At(uint32_t id) const { return _nodes[id]; }
    void Deepen(uint32_t id) { _nodes[id].Deepened = true; }
    void LoadInto(uint32_t id, PackedBoard& board) const {
        board.Load(_codes.data() + static_cast<std::size_t>(id) * _tubes, _counts[id]);
    }
    std::size_t MemoryBytes() const {
        return _nodes.capacity() * sizeof(Node) + _counts.capacity() * sizeof(BoardCounts) + _codes.capacity() * sizeof(Code);
    }

    std::vector<Pour> PathTo(uint32_t id) const {
        std::vector<Pour> pours;
        for (; id != 0; id = _nodes[id].Parent) pours.push_back({_nodes[id].Arrived.From, _nodes[id].Arrived.To});
        std::reverse(pours.begin(), pours.end());
        return pours;
    }

private:
    int _tubes;
    std::vector<Node> _nodes;
    std::vector<BoardCounts> _counts;
    std::vector<Code> _codes;
};

} // namespace

Result SearchShortest(const PackedBoard& start, SearchBudget& budget) {
    // A quick solution first: its length bounds the search, which then opens only boards that
    // may still lead to a shorter one, and stands when none does. The quick search visits every
    // board it can reach, so its "unsolvable" is exact.
    const Result quick = SearchFast(start, budget);
    if (quick.Status != Outcome::Solved) return quick;
    const uint32_t bound = static_cast<uint32_t>(quick.Pours.size());

    Result result;
    result.StatesExplored = quick.StatesExplored;
    result.MemoryBytes = quick.MemoryBytes;
    const bool informed = start.FourOfEach();
    auto heuristic = [informed](const PackedBoard& board) { return informed ? LowerBound(board) : 0; };

    PackedBoard board = start;
    Arena arena(board.Count());
    StateMap bestDepth; // the fewest pours that reached each state so far
    std::vector<uint64_t> open;
    std::vector<Move> moves;
    const auto later = std::greater<uint64_t>();

    arena.Add(Node{0, 0, {}}, board);
    bestDepth.Insert(board.Key(), 0);
    if (static_cast<uint32_t>(heuristic(board)) < bound) open.push_back(OpenEntry(heuristic(board), heuristic(board), 0));
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), later);
        const uint32_t id = static_cast<uint32_t>(open.back());
        const int filed = static_cast<int>((open.back() >> 32) & 0xFFFF); // the bound it went in with
        open.pop_back();
        const Node node = arena.At(id);
        arena.LoadInto(id, board);
        if (*bestDepth.Find(board.Key()) < node.Depth) continue; // reached more cheaply since
        // The dearer bound is worked out once for a board about to be opened, not for every board
        // made: a board it raises goes back in its new place, or out of the search.
        if (informed && !node.Deepened) {
            const int h = std::max(filed, board.Heuristic() + StrandedPours(board));
            if (h > filed) {
                arena.Deepen(id);
                if (node.Depth + static_cast<uint32_t>(h) < bound) {
                    open.push_back(OpenEntry(static_cast<int>(node.Depth) + h, h, id));
                    std::push_heap(open.begin(), open.end(), later);
                }
                continue;
            }
        }
        ++result.StatesExplored;

        bool won = false;
        const uint32_t depth = node.Depth + 1u;
        const int here = informed ? board.Heuristic() : 0;
        CollectMoves(board, moves);
        for (const Move& move : moves) {
            // The board a pour makes has a bound of Heuristic() - HeuristicGain() at least, so most
            // pours are passed over unmade; a win at the bound is no shorter than the quick one.
            const int lowest = informed ? here - board.HeuristicGain(move) : 0;
            if (depth + static_cast<uint32_t>(lowest) >= bound) continue;
            const Undo undo = board.Apply(move);
            // Every open board is at least one pour from won (the bound is positive there, or
            // zero everywhere, which makes this breadth-first), so the first won board generated
            // is a shortest one.
            const bool isWon = board.IsWon();
            const int h = isWon ? 0 : heuristic(board);
            if (isWon || depth + static_cast<uint32_t>(h) < bound) {
                uint32_t* known = bestDepth.Find(board.Key());
                if (!known || *known > depth) {
                    if (known) {
                        *known = depth;
                    } else {
                        bestDepth.Insert(board.Key(), depth);
                    }
                    const uint32_t child = arena.Add(Node{id, static_cast<uint16_t>(depth), move}, board);
                    if (isWon) {
                        result.Pours = arena.PathTo(child);
                        won = true;
                    } else {
                        open.push_back(OpenEntry(static_cast<int>(depth) + h, h, child));
                        std::push_heap(open.begin(), open.end(), later);
                    }
                }
            }
            board.Revert(undo);
            if (won) break;
        }

        const std::size_t memory = arena.MemoryBytes() + bestDepth.MemoryBytes() + open.capacity() * sizeof(uint64_t);
        result.MemoryBytes = std::max(result.MemoryBytes, memory);
        if (won) {
            result.Status = Outcome::Solved;
            return result;
        }
        if (budget.Exhausted(memory)) {
            result.Status = Outcome::GaveUp;
            return result;
        }
    }
    result.Status = Outcome::Solved;
    result.Pours = quick.Pours;
    return result;
}

} // namespace Solver
