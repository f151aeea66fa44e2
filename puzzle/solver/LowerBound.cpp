#include "puzzle/solver/LowerBound.h"

#include <array>

namespace Solver {

namespace {

constexpr int8_t NONE = -1;

unsigned NibbleAt(Code code, int slot) { return (code >> (4 * slot)) & 0xF; }

// Layers of `colour` lying together from `slot` up.
int RunFrom(Code code, int slot, unsigned colour) {
    int end = slot;
    while (end < SLOTS && NibbleAt(code, end) == colour) ++end;
    return end - slot;
}

// True when some run of `colour` outside tube `skip` and off the bottom of tube `home` has room
// on top for `size` more layers of it.
bool HasRoomElsewhere(const PackedBoard& board, unsigned colour, int size, int skip, int home) {
    for (int tube = 0; tube < board.Count(); ++tube) {
        if (tube == skip) continue;
        const Code code = board.At(tube);
        for (int base = tube == home ? RunFrom(code, 0, colour) : 0; base < SLOTS;) {
            const int run = RunFrom(code, base, colour);
            if (run > 0 && run + size <= SLOTS - base) return true;
            base += run > 0 ? run : 1;
        }
    }
    return false;
}

} // namespace

int LowerBound(const PackedBoard& board) {
    const BoardCounts& counts = board.Counts();
    std::array<int8_t, NIBBLES> home;
    home.fill(NONE);
    for (int tube = 0; tube < board.Count(); ++tube) {
        const unsigned bottom = NibbleAt(board.At(tube), 0);
        if (bottom != 0 && counts.BottomCount[bottom] == 1) home[bottom] = static_cast<int8_t>(tube);
    }
    // blocker[c]: the colour right above c's home when that colour has one home too.
    std::array<int8_t, NIBBLES> blocker;
    blocker.fill(NONE);
    for (unsigned colour = 1; colour < NIBBLES; ++colour) {
        if (home[colour] == NONE) continue;
        const Code code = board.At(home[colour]);
        const int base = RunFrom(code, 0, colour);
        const unsigned above = base < SLOTS ? NibbleAt(code, base) : 0;
        if (above != 0 && home[above] != NONE) blocker[colour] = static_cast<int8_t>(above);
    }
    // Each colour has one blocker at most, so the rings are the cycles of following it; one counts
    // when none of its runs can leave elsewhere.
    int rings = 0;
    std::array<uint8_t, NIBBLES> walk{}; // the colour a walk started from, + 1
    for (int start = 1; start < NIBBLES; ++start) {
        int colour = start;
        while (colour != NONE && walk[colour] == 0) {
            walk[colour] = static_cast<uint8_t>(start + 1);
            colour = blocker[colour];
        }
        if (colour == NONE || walk[colour] != start + 1) continue;
        bool stuck = true;
        const int first = colour;
        do {
            const int above = blocker[colour];
            const Code code = board.At(home[colour]);
            const int base = RunFrom(code, 0, static_cast<unsigned>(colour));
            const int size = RunFrom(code, base, static_cast<unsigned>(above));
            stuck = !HasRoomElsewhere(board, static_cast<unsigned>(above), size, home[colour], home[above]);
            colour = above;
        } while (stuck && colour != first);
        rings += stuck;
    }
    return board.Heuristic() + rings;
}

// A run can land only where a run of its colour in another tube has base + size + its own size
// within the tube, so the two smallest base + size of each colour (in different tubes) answer for
// every run.
int StrandedColours(const PackedBoard& board) {
    const BoardCounts& counts = board.Counts();
    constexpr int8_t FAR = 2 * SLOTS; // no landing
    std::array<int8_t, NIBBLES> best, second, bestTube;
    best.fill(FAR);
    second.fill(FAR);
    bestTube.fill(NONE);
    struct Leaving {
        int8_t Tube, Size;
    };
    std::array<std::array<Leaving, SLOTS>, NIBBLES> leaving; // runs with another colour below them
    std::array<uint8_t, NIBBLES> leavingCount{};
    for (int tube = 0; tube < board.Count(); ++tube) {
        const Code code = board.At(tube);
        for (int base = 0; base < SLOTS && NibbleAt(code, base) != 0;) {
            const unsigned colour = NibbleAt(code, base);
            const int size = RunFrom(code, base, colour);
            const int8_t top = static_cast<int8_t>(base + size);
            if (top < best[colour]) {
                if (bestTube[colour] != tube) second[colour] = best[colour];
                best[colour] = top;
                bestTube[colour] = static_cast<int8_t>(tube);
            } else if (top < second[colour] && bestTube[colour] != tube) {
                second[colour] = top;
            }
            if (base > 0 && leavingCount[colour] < SLOTS)
                leaving[colour][leavingCount[colour]++] = {static_cast<int8_t>(tube), static_cast<int8_t>(size)};
            base += size;
        }
    }
    int stranded = 0;
    for (unsigned colour = 1; colour < NIBBLES; ++colour) {
        if (counts.BottomCount[colour] == 0) continue;
        bool strands = false;
        for (int i = 0; i < leavingCount[colour]; ++i) {
            const Leaving& run = leaving[colour][i];
            strands = strands || (bestTube[colour] != run.Tube ? best[colour] : second[colour]) + run.Size > SLOTS;
        }
        stranded += strands;
    }
    return stranded;
}

} // namespace Solver
