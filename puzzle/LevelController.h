#pragma once
#include <vector>

#include "puzzle/LevelInfo.h"

// Builds the starting board of a level on demand: hand-made layouts for the first five levels,
// then a solved board scrambled by random reverse moves, growing with the level number.
class LevelController {
public:
    // The board of the latest GetLevelInfo call.
    LevelInfo CurrentLevel;

    LevelInfo GetLevelInfo(int level);

    // `size` distinct integers from 0 to max - 1 in random order; empty when size < 1.
    static std::vector<int> RandomNumbers(int size, int max);
    // Layer count of a tube.
    static int LenB(const Tube& b);
};
