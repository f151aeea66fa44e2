#include "puzzle/solver/LowerBound.h"

#include <array>
#include <bit>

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

namespace {

// Where each colour's runs lie: four layers make four runs at most.
struct ColourRuns {
    int Count = 0;
    std::array<uint8_t, SLOTS> Tube, Base, Size;
};

std::array<ColourRuns, NIBBLES> RunsByColour(const PackedBoard& board) {
    std::array<ColourRuns, NIBBLES> byColour;
    for (int tube = 0; tube < board.Count(); ++tube) {
        const Code code = board.At(tube);
        for (int base = 0; base < SLOTS && NibbleAt(code, base) != 0;) {
            const unsigned colour = NibbleAt(code, base);
            const int size = RunFrom(code, base, colour);
            ColourRuns& runs = byColour[colour];
            if (runs.Count < SLOTS) {
                runs.Tube[runs.Count] = static_cast<uint8_t>(tube);
                runs.Base[runs.Count] = static_cast<uint8_t>(base);
                runs.Size[runs.Count++] = static_cast<uint8_t>(size);
            }
            base += size;
        }
    }
    return byColour;
}

// Whether every run of a colour with another colour below it can leave its tube by pours that
// lower Heuristic(), looking at that colour's runs alone: a run needs the runs of its colour above
// it gone first, and a run of its colour in another tube (one that has not moved: a landing run
// stays put, so every merged run rests on one) with room on top for it, counting that run's
// layers and those below it, with the runs of its colour above that one gone first.
bool ColourCanLeave(const ColourRuns& runs) {
    std::array<unsigned, SLOTS> above{}, landings{};
    unsigned leaving = 0;
    for (int i = 0; i < runs.Count; ++i) {
        if (runs.Base[i] > 0) leaving |= 1u << i;
        for (int j = 0; j < runs.Count; ++j) {
            if (runs.Tube[j] == runs.Tube[i]) {
                above[i] |= static_cast<unsigned>(runs.Base[j] > runs.Base[i]) << j;
            } else {
                landings[i] |= static_cast<unsigned>(runs.Base[j] + runs.Size[j] + runs.Size[i] <= SLOTS) << j;
            }
        }
    }
    unsigned gone = 0;
    for (bool progress = leaving != 0; progress;) {
        progress = false;
        for (unsigned waiting = leaving & ~gone; waiting != 0; waiting &= waiting - 1) {
            const int i = std::countr_zero(waiting);
            if ((above[i] & ~gone) != 0) continue;
            for (unsigned lands = landings[i]; lands != 0; lands &= lands - 1) {
                if ((above[std::countr_zero(lands)] & ~gone) != 0) continue;
                gone |= 1u << i;
                progress = true;
                break;
            }
        }
    }
    return (leaving & ~gone) == 0;
}

} // namespace

// Along pours that lower Heuristic(), a colour with a place on a bottom keeps one, moves only whole
// runs onto runs of itself and never into an empty tube, so each of its runs above another colour
// leaves once, in an order ColourCanLeave checks; other colours' pours never change where its runs
// lie. So a colour that fails it needs a pour of its own that does not lower Heuristic().
int StrandedPours(const PackedBoard& board) {
    const BoardCounts& counts = board.Counts();
    const std::array<ColourRuns, NIBBLES> byColour = RunsByColour(board);
    int stranded = 0;
    for (unsigned colour = 1; colour < NIBBLES; ++colour) {
        // A colour in one run has all four layers together, on a bottom.
        if (byColour[colour].Count > 1 && counts.BottomCount[colour] != 0) stranded += !ColourCanLeave(byColour[colour]);
    }
    return stranded;
}

} // namespace Solver
