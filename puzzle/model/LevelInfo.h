#pragma once
#include <cstdint>
#include <vector>

#include "puzzle/model/TubeRules.h"

// A generated board: its tubes and how many finished tubes win it.
struct LevelInfo {
    int32_t NumBottle = 0;
    int32_t NumColor = 0;
    // Empty tubes the level is meant to start with; informational only.
    int32_t BlankBottle = 0;
    std::vector<Tube> ColorsData;
};
