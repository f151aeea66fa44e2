#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <numeric>
#include <vector>

#include "puzzle/model/Bits.h"
#include "puzzle/model/LevelInfo.h"

// Where the generator takes its random draws: Range(min, max) is uniform in [min, max), min when
// the range is empty. The boards depend on the exact sequence of draws, so the game passes its one
// random source; the generator is a template on it, so that a draw costs no call.
template <typename T>
concept DrawSource = requires(T& draws, int bound) {
    { draws.Range(bound, bound) } -> std::same_as<int>;
};

// The starting boards: hand-made layouts for the first five levels, then a solved board scrambled
// by random reverse moves, growing with the level number.
namespace LevelGenerator {

constexpr int FIRST_GENERATED_LEVEL = 5;
constexpr int MAX_BOTTLE = 14;

// `size` distinct integers from 0 to max - 1 in random order; size is clamped to max, and the
// result is empty when size < 1.
template <DrawSource Draws>
std::vector<int> RandomNumbers(int size, int max, Draws& draws) {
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

// A level's board while it is made. Starting it draws the colours and the scramble's step count;
// the steps then come in slices of any size (a high level's scramble can be spread over frames),
// with the draws, and so the board, of one go.
class LevelDraft {
public:
    template <DrawSource Draws>
    LevelDraft(int level, Draws& draws);

    long long StepsLeft() const { return _stepsLeft; }
    // Makes min(steps, StepsLeft()) more scramble steps.
    template <DrawSource Draws>
    void Scramble(long long steps, Draws& draws);
    // The board as it stands: the level's once StepsLeft() is 0.
    LevelInfo Board() const;

private:
    // The hand-made level's layout, on the colours drawn for its letters.
    void SetHandMade(int level, const std::vector<int>& letters);
    void SetSolved(int numBottle, const std::vector<int>& colours);
    // Sets tube t's bits in the masks below from its layers.
    void Classify(int t) {
        const Tube& tube = _board[t];
        const int size = _len[t];
        const uint32_t bit = 1u << t;
        const bool blocked = size >= 2 && tube[std::max(size - 1, 0)] != tube[std::max(size - 2, 0)];
        const bool gives = size > 0 && !blocked;
        _withRoom = (_withRoom & ~bit) | (size < TubeRules::CAPACITY ? bit : 0);
        _blocked = (_blocked & ~bit) | (blocked ? bit : 0);
        _givers = (_givers & ~bit) | (gives ? bit : 0);
    }
    // A step's order of the targets, where each tube stands in it, and the places of those with room.
    struct Targets {
        std::array<int, MAX_BOTTLE> Tubes;
        std::array<int, MAX_BOTTLE> Place;
        uint32_t Room;
    };
    template <DrawSource Draws>
    void Step(Draws& draws);
    // The row of pairs of `source`, a giver, with the targets in the step's order; `skipped`
    // holds the draws owed so far, and gains those of pairs that can no longer move a layer.
    template <DrawSource Draws>
    void GiveRow(int source, Targets& targets, long long& skipped, Draws& draws);
    // The pool of tubes not yet taken for an order, in increasing order as nibbles of one word, so
    // taking one out is a shift.
    static constexpr uint64_t FULL_POOL = 0xFEDCBA9876543210ull;
    static int Take(uint64_t& pool, int pick) {
        static_assert(MAX_BOTTLE <= 16, "one nibble per tube");
        const int taken = static_cast<int>((pool >> (4 * pick)) & 0xF);
        // The nibbles from the pick's up move down one.
        pool ^= (pool ^ (pool >> 4)) & FROM_NIBBLE[pick];
        return taken;
    }
    static constexpr std::array<uint64_t, 16> FROM_NIBBLE = [] {
        std::array<uint64_t, 16> masks{};
        for (int i = 0; i < 16; ++i) masks[i] = ~uint64_t{0} << (4 * i);
        return masks;
    }();
    // Makes `count` draws whose results cannot change the board.
    template <DrawSource Draws>
    static void Skip(long long count, Draws& draws);

    LevelInfo _info; // the counts; the tubes are in _board
    std::array<Tube, MAX_BOTTLE> _board{};
    std::array<int, MAX_BOTTLE> _len{};
    // Bit t: tube t has room; its top layer is alone or rests on its own colour (it can give it);
    // its top layer rests on another colour (its pairs only draw).
    uint32_t _withRoom = 0;
    uint32_t _givers = 0;
    uint32_t _blocked = 0;
    long long _stepsLeft = 0;
};

// How many distinct colours the hand-made `level` draws for its letters (none for levels 0 to 2).
int HandMadeLetters(int level);
// Tubes of a generated level.
int GeneratedBottleCount(int level);

template <DrawSource Draws>
LevelDraft::LevelDraft(int level, Draws& draws) {
    constexpr int PALETTE_SIZE = 12;
    // The hand-made levels draw their colours from the first nine palette entries only.
    constexpr int HAND_MADE_PALETTE_SIZE = 9;
    level = std::max(level, 0);
    if (level < FIRST_GENERATED_LEVEL) {
        SetHandMade(level, RandomNumbers(HandMadeLetters(level), HAND_MADE_PALETTE_SIZE, draws));
        return;
    }
    const int numBottle = GeneratedBottleCount(level);
    SetSolved(numBottle, RandomNumbers(numBottle - 2, PALETTE_SIZE, draws));
    _stepsLeft = draws.Range(1000, 1200) + 20LL * level;
}

template <DrawSource Draws>
void LevelDraft::Skip(long long count, Draws& draws) {
    for (; count > 0; --count) draws.Range(0, 2);
}

// Random reverse moves: a top layer that is alone or rests on its own colour goes onto any tube
// with room. Every pair with a non-empty source and a target with room takes one draw, and the
// layouts depend on that exact sequence of draws.
template <DrawSource Draws>
void LevelDraft::Scramble(long long steps, Draws& shared) {
    // A local copy, so the draws' state can live in registers for the whole slice.
    Draws draws = shared;
    for (steps = std::min(steps, _stepsLeft); steps > 0; --steps, --_stepsLeft) Step(draws);
    shared = draws;
}

// One step: two random orders of the tubes, targets then sources, and for each source in its
// order the pairs with each target in its order. Most sources cannot give (their pairs only
// draw), so the step owes those draws and makes them in one run before the next draw it reads.
// The orders are RandomNumbers(n, n) without the heap, taken apart only as far as they are read.
template <DrawSource Draws>
void LevelDraft::Step(Draws& draws) {
    const int n = _info.NumBottle;
    std::array<int, MAX_BOTTLE> targetPicks;
    std::array<int, MAX_BOTTLE> sourcePicks;
    for (int i = 0; i < n; ++i) targetPicks[i] = draws.Range(0, n - i);
    for (int i = 0; i < n; ++i) sourcePicks[i] = draws.Range(0, n - i);
    Targets targets;
    bool targetsTaken = false;
    long long skipped = 0;
    uint32_t done = 0; // the sources whose rows are behind
    uint32_t owed = 0; // those of them since the last giver
    uint64_t pool = FULL_POOL;
    // A source whose top rests on another colour draws once for every other tube with room.
    auto owe = [&] {
        const uint32_t blocked = owed & _blocked;
        skipped += static_cast<long long>(Bits::PopCount(_withRoom)) * Bits::PopCount(blocked) - Bits::PopCount(blocked & _withRoom);
    };
    for (int place = 0; (_givers & ~done) != 0; ++place) {
        const uint32_t bit = 1u << Take(pool, sourcePicks[place]);
        done |= bit;
        owed |= bit;
        if ((_givers & bit) == 0) continue;
        owed &= ~bit;
        owe();
        owed = 0;
        if (!targetsTaken) {
            uint64_t targetPool = FULL_POOL;
            uint32_t room = 0;
            for (int i = 0; i < n; ++i) {
                const int t = Take(targetPool, targetPicks[i]);
                targets.Tubes[i] = t;
                targets.Place[t] = i;
                room |= ((_withRoom >> t) & 1u) << i;
            }
            targets.Room = room;
            targetsTaken = true;
        }
        GiveRow(std::countr_zero(bit), targets, skipped, draws);
    }
    // No giver is left among the rest.
    owed |= ~done;
    owe();
    Skip(skipped, draws);
}

template <DrawSource Draws>
inline void LevelDraft::GiveRow(int s, Targets& targets, long long& skipped, Draws& draws) {
    Tube& source = _board[s];
    const int size = _len[s];
    const int32_t colour = source[size - 1];
    // The layers go one by one while the top is alone or rests on its own colour: all of a tube
    // of one colour, else all of its top run but the last. A giver of two or more layers has its
    // top two alike.
    const bool three = size >= 3 && source[std::max(size - 3, 0)] == colour;
    const bool four = three && size == 4 && source[0] == colour;
    const int run = 1 + (size >= 2) + three + four;
    const bool empties = run == size;
    const int canGive = empties ? size : run - 1;
    uint32_t pairs = targets.Room & ~(1u << targets.Place[s]);
    Skip(skipped, draws);
    skipped = 0;
    int left = canGive;
    uint32_t received = 0;
    while (pairs != 0) {
        const int t = targets.Tubes[std::countr_zero(pairs)];
        pairs &= pairs - 1;
        const int moves = draws.Range(0, 2) == 0 ? 1 : 0;
        _board[t][_len[t]] = moves ? colour : TubeRules::EMPTY;
        _len[t] += moves;
        received |= static_cast<uint32_t>(moves) << t;
        left -= moves;
        if (left == 0) break;
    }
    // A source left with its top on another colour still draws for the pairs after; an empty one
    // ends its row.
    if (!empties) skipped += Bits::PopCount(pairs);
    _len[s] -= canGive - left;
    for (int slot = 0; slot < TubeRules::CAPACITY; ++slot) source[slot] = slot < _len[s] ? source[slot] : TubeRules::EMPTY;
    for (uint32_t changed = received | (1u << s); changed != 0; changed &= changed - 1) {
        const int t = std::countr_zero(changed);
        Classify(t);
        const uint32_t place = 1u << targets.Place[t];
        targets.Room = (targets.Room & ~place) | ((_withRoom >> t) & 1u ? place : 0);
    }
}

// The board of `level` in one go; a negative level reads as level 0.
template <DrawSource Draws>
LevelInfo Generate(int level, Draws& draws) {
    LevelDraft draft(level, draws);
    draft.Scramble(draft.StepsLeft(), draws);
    return draft.Board();
}

} // namespace LevelGenerator
