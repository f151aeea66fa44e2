/*
 * Holds the parts of level making that take no random draws: tube counts, hand-made layouts and
 * the solved board that Scramble then mixes. The caller draws the colours first and passes them
 * in.
 */
#include "puzzle/model/LevelGenerator.h"

namespace LevelGenerator {

namespace {
constexpr int GENERATED_BLANK_BOTTLE = 2;
constexpr int32_t E = TubeRules::EMPTY;
} // namespace

int HandMadeLetters(int level) {
    // These counts must match the letters SetHandMade indexes: a to c for level 3, a to e for
    // level 4.
    switch (level) {
    case 3: return 3;
    case 4: return 5;
    default: return 0;
    }
}

int GeneratedBottleCount(int level) {
    // Levels 5 to 9 get 7 tubes, level 39 gets 10, level 40 gets 11 and level 85 reaches the cap
    // of 14, which leaves 12 colours, the whole palette.
    const int count = level <= 39 ? level / 10 + 7 : (level - 40) / 15 + 11;
    return std::min(count, MAX_BOTTLE);
}

void LevelDraft::SetHandMade(int level, const std::vector<int>& letters) {
    _info.BlankBottle = level <= 1 ? 0 : GENERATED_BLANK_BOTTLE;
    std::vector<Tube> layout;
    switch (level) {
    case 0:
        layout = {{1, E, E, E}, {1, 1, 1, E}};
        _info.NumColor = 1;
        break;
    case 1:
        layout = {{1, 6, 1, 6}, {6, 1, 6, 1}, {E, E, E, E}};
        _info.NumColor = 2;
        break;
    case 2:
        layout = {{1, 6, 8, 1}, {6, 6, 8, 1}, {8, 1, 6, 8}, {E, E, E, E}, {E, E, E, E}};
        _info.NumColor = 3;
        break;
    case 3: {
        const int a = letters[0], b = letters[1], c = letters[2];
        layout = {{a, b, c, c}, {a, b, a, b}, {c, a, b, c}, {E, E, E, E}, {E, E, E, E}};
        _info.NumColor = 3;
        break;
    }
    default: { // level 4
        const int a = letters[0], b = letters[1], c = letters[2], d = letters[3], e = letters[4];
        layout = {{a, b, c, d}, {b, a, c, d}, {d, e, b, e}, {b, d, e, c}, {a, a, e, c}, {E, E, E, E}, {E, E, E, E}};
        _info.NumColor = 5;
        break;
    }
    }
    _info.NumBottle = static_cast<int32_t>(layout.size());
    std::copy(layout.begin(), layout.end(), _board.begin());
}

void LevelDraft::SetSolved(int numBottle, const std::vector<int>& colours) {
    _info.NumBottle = numBottle;
    _info.NumColor = numBottle - GENERATED_BLANK_BOTTLE;
    _info.BlankBottle = GENERATED_BLANK_BOTTLE;
    _board.fill({E, E, E, E});
    for (int i = 0; i < _info.NumColor; ++i) {
        _board[i].fill(colours[i]);
        _len[i] = TubeRules::CAPACITY;
    }
    // Runs over the blank tubes too, once layers and lengths are set, because Scramble finds room
    // and givers through these masks.
    for (int i = 0; i < numBottle; ++i) Classify(i);
}

LevelInfo LevelDraft::Board() const {
    LevelInfo info = _info;
    // Only the first NumBottle entries belong to the level; the rest of the fixed array is left
    // out.
    info.ColorsData.assign(_board.begin(), _board.begin() + info.NumBottle);
    return info;
}

} // namespace LevelGenerator
