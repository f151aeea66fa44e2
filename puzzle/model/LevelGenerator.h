#pragma once
#include <vector>

#include "puzzle/model/LevelInfo.h"

// Where the generator takes its random draws, and how it learns that the run is ending. The
// boards depend on the exact sequence of draws, so the game passes its one random source.
struct DrawSource {
    int (*Range)(int minInclusive, int maxExclusive); // uniform, min when the range is empty
    bool (*StopRequested)() = nullptr;                // null: never stops early
};

// The starting boards: hand-made layouts for the first five levels, then a solved board scrambled
// by random reverse moves, growing with the level number.
namespace LevelGenerator {

constexpr int FIRST_GENERATED_LEVEL = 5;

// The board of `level`; a negative level reads as level 0.
LevelInfo Generate(int level, const DrawSource& draws);
// `size` distinct integers from 0 to max - 1 in random order; size is clamped to max, and the
// result is empty when size < 1.
std::vector<int> RandomNumbers(int size, int max, const DrawSource& draws);

} // namespace LevelGenerator
