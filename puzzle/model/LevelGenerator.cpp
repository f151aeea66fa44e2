#include "puzzle/model/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

#include "puzzle/model/Bits.h"

namespace {

constexpr int MAX_BOTTLE = 14;
constexpr int PALETTE_SIZE = 12;
// The hand-made levels draw their colours from the first nine palette entries only.
constexpr int HAND_MADE_PALETTE_SIZE = 9;
constexpr int GENERATED_BLANK_BOTTLE = 2;
constexpr int32_t E = TubeRules::EMPTY;

// RandomNumbers(size, size) for the scramble's small boards, without the heap: the pool of
// values left is kept in increasing order as nibbles of one word, so taking one out is a shift.
// Same draws, same order.
void DrawPermutation(int* result, int size, const DrawSource& draws) {
    static_assert(MAX_BOTTLE <= 16, "one nibble per pool value");
    uint64_t pool = 0xFEDCBA9876543210ull;
    for (int i = 0; i < size; ++i) {
        const int shift = 4 * draws.Range(0, size - i);
        result[i] = static_cast<int>((pool >> shift) & 0xF);
        const uint64_t below = pool & ((uint64_t{1} << shift) - 1);
        pool = below | ((pool >> 4 >> shift) << shift);
    }
}

LevelInfo HandMadeLevel(int level, const DrawSource& draws) {
    LevelInfo info;
    info.BlankBottle = level <= 1 ? 0 : GENERATED_BLANK_BOTTLE;
    switch (level) {
    case 0:
        info.ColorsData = {{1, E, E, E}, {1, 1, 1, E}};
        info.NumColor = 1;
        break;
    case 1:
        info.ColorsData = {{1, 6, 1, 6}, {6, 1, 6, 1}, {E, E, E, E}};
        info.NumColor = 2;
        break;
    case 2:
        info.ColorsData = {{1, 6, 8, 1}, {6, 6, 8, 1}, {8, 1, 6, 8}, {E, E, E, E}, {E, E, E, E}};
        info.NumColor = 3;
        break;
    case 3: {
        const std::vector<int> r = LevelGenerator::RandomNumbers(3, HAND_MADE_PALETTE_SIZE, draws);
        const int a = r[0], b = r[1], c = r[2];
        info.ColorsData = {{a, b, c, c}, {a, b, a, b}, {c, a, b, c}, {E, E, E, E}, {E, E, E, E}};
        info.NumColor = 3;
        break;
    }
    default: { // level 4
        const std::vector<int> r = LevelGenerator::RandomNumbers(5, HAND_MADE_PALETTE_SIZE, draws);
        const int a = r[0], b = r[1], c = r[2], d = r[3], e = r[4];
        info.ColorsData = {{a, b, c, d}, {b, a, c, d}, {d, e, b, e}, {b, d, e, c}, {a, a, e, c}, {E, E, E, E}, {E, E, E, E}};
        info.NumColor = 5;
        break;
    }
    }
    info.NumBottle = static_cast<int32_t>(info.ColorsData.size());
    return info;
}

int GeneratedBottleCount(int level) {
    const int count = level <= 39 ? level / 10 + 7 : (level - 40) / 15 + 11;
    return std::min(count, MAX_BOTTLE);
}

// Makes `count` draws of R(0, 2) whose results cannot change the board.
void SkipDraws(int count, const DrawSource& draws) {
    for (int i = 0; i < count; ++i) draws.Range(0, 2);
}

// Random reverse moves: a top layer that is alone or rests on its own colour goes onto any tube
// with room. Every pair with a non-empty source and a target with room takes one draw, and the
// layouts depend on that exact sequence of draws.
void Scramble(std::array<Tube, MAX_BOTTLE>& board, int numBottle, int level, const DrawSource& draws) {
    std::array<int, MAX_BOTTLE> len;
    uint32_t withRoom = 0; // bit t: tube t has room
    for (int i = 0; i < numBottle; ++i) {
        len[i] = TubeRules::GetCurrentSize(board[i]);
        if (len[i] <= 3) withRoom |= 1u << i;
    }
    std::array<int, MAX_BOTTLE> targets;
    std::array<int, MAX_BOTTLE> sources;
    std::array<uint32_t, MAX_BOTTLE + 1> targetsFrom; // bit t: t comes at or after this place in targets
    targetsFrom[numBottle] = 0;
    const long long steps = draws.Range(1000, 1200) + 20LL * level;
    // A high level takes long; a stop asked for meanwhile ends the scramble (the run is ending).
    for (long long step = 0; step < steps && !(draws.StopRequested && draws.StopRequested()); ++step) {
        DrawPermutation(targets.data(), numBottle, draws);
        DrawPermutation(sources.data(), numBottle, draws);
        for (int ti = numBottle - 1; ti >= 0; --ti) targetsFrom[ti] = targetsFrom[ti + 1] | (1u << targets[ti]);
        for (int si = 0; si < numBottle; ++si) {
            const int s = sources[si];
            Tube& source = board[s];
            for (int ti = 0; ti < numBottle; ++ti) {
                const int a = len[s];
                if (a == 0) break;
                if (a >= 2 && source[a - 1] != source[a - 2]) {
                    // This source cannot give a layer, so the board stays as it is for the rest
                    // of the row; only the draws of its pairs are left to make.
                    SkipDraws(Bits::PopCount(targetsFrom[ti] & withRoom & ~(1u << s)), draws);
                    break;
                }
                const int t = targets[ti];
                const int b = len[t];
                if (b > 3 || s == t) continue;
                if (draws.Range(0, 2) == 1) continue;
                // The top layer is alone or rests on its own colour: it moves.
                board[t][b] = source[a - 1];
                source[a - 1] = E;
                withRoom |= 1u << s;
                if (++len[t] == TubeRules::CAPACITY) withRoom &= ~(1u << t);
                --len[s];
            }
        }
    }
}

LevelInfo GeneratedLevel(int level, const DrawSource& draws) {
    LevelInfo info;
    info.NumBottle = GeneratedBottleCount(level);
    info.NumColor = info.NumBottle - GENERATED_BLANK_BOTTLE;
    info.BlankBottle = GENERATED_BLANK_BOTTLE;

    std::array<Tube, MAX_BOTTLE> board;
    board.fill({E, E, E, E});
    const std::vector<int> colours = LevelGenerator::RandomNumbers(info.NumColor, PALETTE_SIZE, draws);
    for (int i = 0; i < info.NumColor; ++i) board[i].fill(colours[i]);
    Scramble(board, info.NumBottle, level, draws);

    info.ColorsData.assign(board.begin(), board.begin() + info.NumBottle);
    return info;
}

} // namespace

namespace LevelGenerator {

LevelInfo Generate(int level, const DrawSource& draws) {
    level = std::max(level, 0);
    return level < FIRST_GENERATED_LEVEL ? HandMadeLevel(level, draws) : GeneratedLevel(level, draws);
}

std::vector<int> RandomNumbers(int size, int max, const DrawSource& draws) {
    size = std::min(size, max);
    if (size < 1) return {};
    std::vector<int> pool(max);
    std::iota(pool.begin(), pool.end(), 0);
    std::vector<int> result(size);
    for (int i = 0; i < size; ++i) {
        const int idx = draws.Range(0, max - i);
        result[i] = pool[idx];
        pool.erase(pool.begin() + idx);
    }
    return result;
}

} // namespace LevelGenerator
