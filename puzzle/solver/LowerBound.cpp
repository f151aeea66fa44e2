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

// A board's runs bottom to top, tube by tube, and where each colour's runs lie.
struct RunTable {
    struct Run {
        int8_t Size;
        uint8_t Colour;
    };
    struct ColourRuns {
        int Count = 0; // four layers make four runs at most
        std::array<uint8_t, SLOTS> Tube, Index, Base, Size;
    };
    std::array<std::array<Run, SLOTS>, MAX_TUBES> Runs;
    std::array<uint8_t, MAX_TUBES> RunCount;
    std::array<ColourRuns, NIBBLES> OfColour;

    explicit RunTable(const PackedBoard& board) {
        for (int tube = 0; tube < board.Count(); ++tube) {
            const Code code = board.At(tube);
            int count = 0;
            for (int base = 0; base < SLOTS && NibbleAt(code, base) != 0; ++count) {
                const unsigned colour = NibbleAt(code, base);
                const int size = RunFrom(code, base, colour);
                ColourRuns& runs = OfColour[colour];
                if (runs.Count < SLOTS) {
                    runs.Tube[runs.Count] = static_cast<uint8_t>(tube);
                    runs.Index[runs.Count] = static_cast<uint8_t>(count);
                    runs.Base[runs.Count] = static_cast<uint8_t>(base);
                    runs.Size[runs.Count++] = static_cast<uint8_t>(size);
                }
                Runs[tube][count] = {static_cast<int8_t>(size), static_cast<uint8_t>(colour)};
                base += size;
            }
            RunCount[tube] = static_cast<uint8_t>(count);
        }
    }
};

// Whether every run of a colour with another colour below it can leave its tube by pours that
// lower Heuristic(), looking at that colour's runs alone: a run needs the runs of its colour above
// it gone first, and a run of its colour in another tube (one that has not moved: a landing run
// stays put, so every merged run rests on one) with room on top for it, counting that run's
// layers and those below it, with the runs of its colour above that one gone first.
bool ColourCanLeave(const RunTable::ColourRuns& runs) {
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

// The same for every run at once, with every run above a leaving or landing run gone first. A
// colour on no bottom needs one pour of a run on top into an empty tube, which stays its home;
// after it, its runs are taken as gone whenever needed. So the k-th such pour needs k tubes that
// were empty by then: initially, or once every run left (a bottom run can leave only while its
// colour keeps another bottom). Each round frees every colour that can be on top, as any of them
// may be next, and round k needs k tubes that can be empty. Runs leave a tube from the top down,
// so `standing[tube]` (one past the highest run still there) says which are gone.
bool AllCanLeave(const RunTable& table, int tubes, const BoardCounts& counts) {
    std::array<bool, NIBBLES> freeToMove{};
    std::array<int8_t, MAX_TUBES> standing{};
    std::array<uint64_t, NIBBLES> topped{}; // tubes by the colour of their highest run still there
    uint64_t pending = 0;                   // tubes whose highest run may leave now
    // Takes the tube's runs from `index` up as gone, and those of freed colours below them.
    auto lower = [&](int tube, int index) {
        const uint64_t bit = uint64_t{1} << tube;
        if (standing[tube] > 0) topped[table.Runs[tube][standing[tube] - 1].Colour] &= ~bit;
        while (index > 0 && freeToMove[table.Runs[tube][index - 1].Colour]) --index;
        standing[tube] = static_cast<int8_t>(index);
        if (index == 0) return;
        // Runs of the new top's colour may land on it now.
        uint64_t& same = topped[table.Runs[tube][index - 1].Colour];
        same |= bit;
        pending |= same;
    };
    for (int tube = 0; tube < tubes; ++tube) {
        standing[tube] = 0;
        lower(tube, table.RunCount[tube]);
    }
    for (int grants = 0;; ++grants) {
        while (pending != 0) {
            const int tube = std::countr_zero(pending);
            pending &= pending - 1;
            while (standing[tube] > 0) {
                const RunTable::Run& run = table.Runs[tube][standing[tube] - 1];
                const bool mayLeave = standing[tube] > 1 || counts.BottomCount[run.Colour] > 1;
                const RunTable::ColourRuns& runs = table.OfColour[run.Colour];
                bool lands = false;
                for (int i = 0; i < runs.Count && mayLeave && !lands; ++i) {
                    lands = runs.Tube[i] != tube && runs.Base[i] + runs.Size[i] + run.Size <= SLOTS && standing[runs.Tube[i]] <= runs.Index[i] + 1;
                }
                if (!lands) break;
                lower(tube, standing[tube] - 1);
            }
        }
        int empty = 0;
        for (int tube = 0; tube < tubes; ++tube) empty += standing[tube] == 0;
        if (empty <= grants) break;
        // Every colour with a run that can be on top, as any of them may come first.
        uint64_t granted = 0;
        for (unsigned colour = 1; colour < NIBBLES; ++colour) {
            const RunTable::ColourRuns& runs = table.OfColour[colour];
            if (counts.BottomCount[colour] != 0 || freeToMove[colour]) continue;
            for (int i = 0; i < runs.Count && !freeToMove[colour]; ++i) freeToMove[colour] = standing[runs.Tube[i]] <= runs.Index[i] + 1;
            if (freeToMove[colour]) granted |= topped[colour];
        }
        if (granted == 0 && pending == 0) break;
        for (; granted != 0; granted &= granted - 1) lower(std::countr_zero(granted), standing[std::countr_zero(granted)]);
    }
    for (int tube = 0; tube < tubes; ++tube) {
        if (standing[tube] > 1) return false;
    }
    for (unsigned colour = 1; colour < NIBBLES; ++colour) {
        if (table.OfColour[colour].Count > 0 && counts.BottomCount[colour] == 0 && !freeToMove[colour]) return false;
    }
    return true;
}

} // namespace

// Along pours that lower Heuristic(), a colour with a place on a bottom keeps one, moves only whole
// runs onto runs of itself and never into an empty tube, so each of its runs above another colour
// leaves once, in an order ColourCanLeave checks; other colours' pours never change where its runs
// lie. So a colour that fails it needs a pour of its own that does not lower Heuristic(). When
// none does, AllCanLeave checks every colour's pours together, and its failure needs one such pour.
int StrandedPours(const PackedBoard& board) {
    const BoardCounts& counts = board.Counts();
    const RunTable table(board);
    int stranded = 0;
    for (unsigned colour = 1; colour < NIBBLES; ++colour) {
        // A colour in one run has all four layers together, on a bottom.
        if (table.OfColour[colour].Count > 1 && counts.BottomCount[colour] != 0) stranded += !ColourCanLeave(table.OfColour[colour]);
    }
    if (stranded > 0) return stranded;
    return AllCanLeave(table, board.Count(), counts) ? 0 : 1;
}

} // namespace Solver
