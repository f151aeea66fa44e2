/*
 * Packs each tube into a 16-bit code, four bits a layer with the bottom lowest, and keeps the
 * board's counts and key in step as tubes change. Apply swaps two codes through Replace, which
 * takes the old code's share out of the counts and adds the new one's; Revert copies the saved
 * state back. Shapes come from a table with an entry for every code, so no pour has to scan
 * layers.
 */
#include "puzzle/solver/PackedBoard.h"

#include <algorithm>

namespace Solver {

namespace {

uint64_t Mix(uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
// The key sums these over the tubes, so boards that differ only in tube order share a key. A sum,
// unlike an exclusive or, does not let two equal tubes cancel out.
uint64_t MixA(Code code) { return Mix(code + 0x9E3779B97F4A7C15ull); }
uint64_t MixB(Code code) { return Mix(code * 0xD6E8FEB86659FD93ull + 0x2545F4914F6CDD1Dull); }

constexpr std::array<PackedShape, 1u << 16> BuildShapes() {
    std::array<PackedShape, 1u << 16> shapes{};
    for (unsigned code = 0; code < shapes.size(); ++code) {
        const TubeShape shape = ComputeShape(static_cast<Code>(code));
        shapes[code] = {static_cast<uint8_t>(shape.Size), static_cast<uint8_t>(shape.Top), static_cast<uint8_t>(shape.Run),
                        static_cast<uint8_t>(shape.Runs)};
    }
    return shapes;
}

// REPEAT[n] * nibble is n layers of that colour.
constexpr std::array<unsigned, SLOTS + 1> REPEAT = {0x0, 0x1, 0x11, 0x111, 0x1111};

} // namespace

// g++ fills it at compile time; compilers with a smaller constant-evaluation budget (clang) at
// start-up, in well under a millisecond.
const std::array<PackedShape, 1u << 16> SHAPES = BuildShapes();

// Colours are stored plus one, so 0 means empty: {2, 0, -1, -1} becomes 0x13. Reading stops at the
// first empty slot, so the tube must be packed from the bottom.
Code Encode(const Tube& tube) {
    unsigned code = 0;
    for (int slot = 0; slot < SLOTS && tube[slot] != TubeRules::EMPTY; ++slot) {
        code |= static_cast<unsigned>(tube[slot] + 1) << (4 * slot);
    }
    return static_cast<Code>(code);
}

// Empty entries are counted at index 0, which both passes over the colours skip.
PackedBoard::PackedBoard(const std::vector<Tube>& tubes) : _codes(tubes.size()) {
    std::array<int, NIBBLES> layers{};
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        _codes[i] = Encode(tubes[i]);
        for (const int32_t entry : tubes[i]) ++layers[entry + 1];
    }
    _numColor = static_cast<int>(std::count_if(layers.begin() + 1, layers.end(), [](int n) { return n > 0; }));
    _fourOfEach = std::all_of(layers.begin() + 1, layers.end(), [](int n) { return n == 0 || n == SLOTS; });
    for (const Code code : _codes) Add(code);
}

// Nothing is recomputed: `codes` must hold as many tubes as this board, with the same layers
// overall, and `counts` must belong to them.
void PackedBoard::Load(const Code* codes, const BoardCounts& counts) {
    std::copy(codes, codes + _codes.size(), _codes.begin());
    _counts = counts;
}

// Must mirror Add exactly, or the counts and key drift. A colour leaves ColoursOnBottom only when
// its last bottom goes; an empty tube has no bottom to count.
void PackedBoard::Remove(Code code) {
    const TubeShape shape = ShapeOf(code);
    _counts.Runs -= shape.Runs;
    _counts.Done -= IsDone(shape);
    if (code != 0 && --_counts.BottomCount[code & 0xF] == 0) --_counts.ColoursOnBottom;
    _counts.Key.A -= MixA(code);
    _counts.Key.B -= MixB(code);
}

void PackedBoard::Add(Code code) {
    const TubeShape shape = ShapeOf(code);
    _counts.Runs += shape.Runs;
    _counts.Done += IsDone(shape);
    if (code != 0 && _counts.BottomCount[code & 0xF]++ == 0) ++_counts.ColoursOnBottom;
    _counts.Key.A += MixA(code);
    _counts.Key.B += MixB(code);
}

void PackedBoard::Replace(int index, Code code) {
    Remove(_codes[index]);
    _codes[index] = code;
    Add(code);
}

// Tells how far the pour would lower Heuristic(), without making it.
int PackedBoard::HeuristicGain(const Move& move) const {
    const Code source = _codes[move.From];
    const Code target = _codes[move.To];
    const TubeShape from = ShapeOf(source);
    if (target == 0) {
        // The run keeps its count of runs; it may give its colour a place on a bottom.
        return _counts.BottomCount[from.Top] == 0 ? 1 : 0;
    }
    if (move.Count < from.Run) return 0; // a part of the run stays behind
    // The run merges; if it was the whole tube, its colour may lose its last place on a bottom.
    const bool lastBottom = from.Size == move.Count && _counts.BottomCount[source & 0xF] == 1;
    // Merging two runs saves a pour, but emptying the colour's only bottom tube onto a run higher
    // up costs one back, so the gain is 0.
    return lastBottom ? 0 : 1;
}

// Takes a legal pour on trust: the source must hold layers and the target have room. Pouring 2
// from 0x221 onto 0x2 finds colour 2 on top, leaves 0x1 and makes 0x222.
Undo PackedBoard::Apply(const Move& move) {
    const Undo undo{move, _codes[move.From], _codes[move.To], _counts};
    const int sourceSize = ShapeOf(undo.OldFrom).Size;
    const int targetSize = ShapeOf(undo.OldTo).Size;
    const unsigned colour = (undo.OldFrom >> (4 * (sourceSize - 1))) & 0xF;
    Replace(move.From, static_cast<Code>(undo.OldFrom & ((1u << (4 * (sourceSize - move.Count))) - 1)));
    Replace(move.To, static_cast<Code>(undo.OldTo | ((colour * REPEAT[move.Count]) << (4 * targetSize))));
    return undo;
}

// The counts are restored whole, so pours must be reverted in the reverse order of Apply.
void PackedBoard::Revert(const Undo& undo) {
    _codes[undo.Pour.From] = undo.OldFrom;
    _codes[undo.Pour.To] = undo.OldTo;
    _counts = undo.OldCounts;
}

} // namespace Solver
