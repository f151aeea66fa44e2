#include "puzzle/solver/LowerBound.h"

#include <array>

namespace Solver {

namespace {

constexpr int8_t NONE = -1;

struct Run {
    uint8_t Tube, Base, Size;
};

} // namespace

int LowerBound(const PackedBoard& board) {
    const BoardCounts& counts = board.Counts();
    // Every run by colour, and the tube each colour on one bottom has as its home.
    std::array<std::array<Run, SLOTS>, NIBBLES> runs;
    std::array<uint8_t, NIBBLES> runCount{};
    std::array<int8_t, NIBBLES> home;
    home.fill(NONE);
    for (int tube = 0; tube < board.Count(); ++tube) {
        const Code code = board.At(tube);
        const int size = ShapeOf(code).Size;
        for (int base = 0; base < size;) {
            const int colour = (code >> (4 * base)) & 0xF;
            int end = base + 1;
            while (end < size && ((code >> (4 * end)) & 0xF) == colour) ++end;
            // Four layers of each colour: four runs at most.
            runs[colour][runCount[colour]++] = {static_cast<uint8_t>(tube), static_cast<uint8_t>(base), static_cast<uint8_t>(end - base)};
            if (base == 0 && counts.BottomCount[colour] == 1) home[colour] = static_cast<int8_t>(tube);
            base = end;
        }
    }
    // blocker[c]: the colour whose run above c's home can leave only for its own home.
    std::array<int8_t, NIBBLES> blocker;
    blocker.fill(NONE);
    for (int colour = 1; colour < NIBBLES; ++colour) {
        if (home[colour] == NONE) continue;
        const Code code = board.At(home[colour]);
        int base = 0;
        while (base < SLOTS && ((code >> (4 * base)) & 0xF) == static_cast<unsigned>(colour)) ++base;
        const int above = base < SLOTS ? (code >> (4 * base)) & 0xF : 0;
        if (above == 0 || home[above] == NONE) continue;
        int size = 1;
        while (base + size < SLOTS && ((code >> (4 * (base + size))) & 0xF) == static_cast<unsigned>(above)) ++size;
        bool canLeave = false;
        for (int i = 0; i < runCount[above] && !canLeave; ++i) {
            const Run& run = runs[above][i];
            const bool elsewhere = run.Tube != home[colour] && !(run.Tube == home[above] && run.Base == 0);
            canLeave = elsewhere && run.Size + size <= SLOTS - run.Base;
        }
        if (!canLeave) blocker[colour] = static_cast<int8_t>(above);
    }
    // Each colour has one blocker at most, so the rings are the cycles of following it.
    int rings = 0;
    std::array<uint8_t, NIBBLES> visit{}; // 0 unseen, else the start colour of the walk + 1
    for (int start = 1; start < NIBBLES; ++start) {
        int colour = start;
        while (colour != NONE && visit[colour] == 0) {
            visit[colour] = static_cast<uint8_t>(start + 1);
            colour = blocker[colour];
        }
        if (colour != NONE && visit[colour] == start + 1) ++rings;
    }
    return board.Heuristic() + rings;
}

} // namespace Solver
