#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "puzzle/model/Bits.h"
#include "puzzle/model/TubeRules.h"

namespace Solver {

// A tube in 16 bits: nibble i holds colour + 1 of slot i (0 for empty). Packed layers keep the
// nibbles packed too, so a pour is a mask and an or.
using Code = uint16_t;

constexpr int SLOTS = TubeRules::CAPACITY;
constexpr int NIBBLES = 16;
// Tube sets are 64-bit masks.
constexpr int MAX_TUBES = 64;

Code Encode(const Tube& tube);

// What the rules read of a tube.
struct TubeShape {
    int Size = 0;
    int Top = 0;  // nibble of the top layer, 0 when empty
    int Run = 0;  // layers of the top colour lying together on top
    int Runs = 0; // colour runs bottom to top
};

constexpr TubeShape ComputeShape(Code code) {
    TubeShape shape;
    shape.Size = (std::bit_width(static_cast<unsigned>(code)) + 3) >> 2;
    if (shape.Size == 0) return shape;
    shape.Top = (code >> (4 * (shape.Size - 1))) & 0xF;
    // Bit 4i is set when slots i and i + 1 hold different colours, for i + 1 below the size.
    const unsigned differ = code ^ (code >> 4);
    const unsigned breaks = (differ | differ >> 1 | differ >> 2 | differ >> 3) & 0x111u &
                            ((1u << (4 * (shape.Size - 1))) - 1);
    shape.Runs = 1 + Bits::PopCount(breaks);
    shape.Run = breaks == 0 ? shape.Size : shape.Size - 1 - (std::bit_width(breaks) - 1) / 4;
    return shape;
}

struct PackedShape {
    uint8_t Size, Top, Run, Runs;
};
// The shape of every code: the searches read the shape of every tube of every state they visit,
// and a lookup is cheaper than working it out.
extern const std::array<PackedShape, 1u << 16> SHAPES;

inline TubeShape ShapeOf(Code code) {
    const PackedShape shape = SHAPES[code];
    return {shape.Size, shape.Top, shape.Run, shape.Runs};
}

inline bool IsDone(const TubeShape& shape) { return shape.Size == SLOTS && shape.Runs == 1; }

// Identifies a board up to the order of its tubes: two independent order-free sums of mixed
// tube codes, so a pour updates it in O(1) and tube permutations meet as one state. A false
// match needs both 64-bit sums to coincide.
struct StateKey {
    uint64_t A = 0;
    uint64_t B = 0;
    bool operator==(const StateKey&) const = default;
};

struct Move {
    uint8_t From = 0;
    uint8_t To = 0;
    uint8_t Count = 0; // layers it moves
};

// Everything a board keeps besides its tubes, so a search can store it with a state and load the
// state again without recounting.
struct BoardCounts {
    StateKey Key;
    uint16_t Runs = 0;
    uint8_t Done = 0;
    uint8_t ColoursOnBottom = 0;
    std::array<uint8_t, NIBBLES> BottomCount{}; // tubes with that nibble at the bottom
};

// What Revert needs to take a pour back without counting again.
struct Undo {
    Move Pour;
    Code OldFrom = 0;
    Code OldTo = 0;
    BoardCounts OldCounts;
};

// The board a search walks, with the counts its heuristic and win test read kept up to date.
class PackedBoard {
public:
    // Requires a board that BoardProblem accepts.
    explicit PackedBoard(const std::vector<Tube>& tubes);

    int Count() const { return static_cast<int>(_codes.size()); }
    Code At(int i) const { return _codes[i]; }
    const std::vector<Code>& Codes() const { return _codes; }
    bool IsWon() const { return _counts.Done == _numColor; }
    StateKey Key() const { return _counts.Key; }
    const BoardCounts& Counts() const { return _counts; }
    // True when every colour has exactly four layers, as on every board the game makes.
    bool FourOfEach() const { return _fourOfEach; }

    // A lower bound on the pours left when every colour has exactly four layers: a pour merges
    // at most one run, and a colour on no tube's bottom needs a pour into an empty tube first.
    int Heuristic() const { return _counts.Runs - _numColor + (_numColor - _counts.ColoursOnBottom); }
    // How much the move lowers Heuristic() (0 or 1), without making it.
    int HeuristicGain(const Move& move) const;

    // Requires a move that ForEachMove produced for this board.
    Undo Apply(const Move& move);
    void Revert(const Undo& undo);
    // Replaces the tubes (same count) and their counts, as Codes() and Counts() gave them.
    void Load(const Code* codes, const BoardCounts& counts);

private:
    void Remove(Code code);
    void Add(Code code);
    void Replace(int index, Code code);

    std::vector<Code> _codes;
    int _numColor = 0;
    bool _fourOfEach = false;
    BoardCounts _counts;
};

// Every pour the rules allow and worth trying: a finished tube never pours; only the first empty
// tube is a target (empty tubes are alike), and a tube of one colour never pours into an empty
// one (that only swaps two tubes).
template <typename Visit>
void ForEachMove(const PackedBoard& board, Visit&& visit) {
    const int count = board.Count();
    std::array<TubeShape, MAX_TUBES> shapes;
    std::array<uint64_t, NIBBLES> openByTop{}; // tubes with room, by top colour
    int firstEmpty = -1;
    for (int i = 0; i < count; ++i) {
        shapes[i] = ShapeOf(board.At(i));
        if (shapes[i].Size == 0) {
            if (firstEmpty < 0) firstEmpty = i;
        } else if (shapes[i].Size < SLOTS) {
            openByTop[shapes[i].Top] |= uint64_t{1} << i;
        }
    }
    for (int from = 0; from < count; ++from) {
        const TubeShape& source = shapes[from];
        if (source.Size == 0 || IsDone(source)) continue;
        for (uint64_t targets = openByTop[source.Top] & ~(uint64_t{1} << from); targets != 0; targets &= targets - 1) {
            const int to = std::countr_zero(targets);
            const int n = std::min(source.Run, SLOTS - shapes[to].Size);
            visit(Move{static_cast<uint8_t>(from), static_cast<uint8_t>(to), static_cast<uint8_t>(n)});
        }
        if (firstEmpty >= 0 && source.Runs > 1) {
            visit(Move{static_cast<uint8_t>(from), static_cast<uint8_t>(firstEmpty), static_cast<uint8_t>(source.Run)});
        }
    }
}

} // namespace Solver
