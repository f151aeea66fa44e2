#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "puzzle/LevelInfo.h"

class PlayController;

// Builds the starting board of a level on demand: hand-made layouts for the first five levels,
// then a solved board scrambled by random reverse moves, growing with the level number.
class LevelController : public Engine::Component {
public:
    Engine::Ref<::PlayController> PlayController; // set in the scene; not read
    // The board of the latest GetLevelInfo call.
    LevelInfo CurrentLevel;

    LevelInfo GetLevelInfo(int level);

    // `size` distinct integers from 0 to max - 1 in random order; empty when size < 1.
    static std::vector<int> RandomNumbers(int size, int max);
    // Layer count of a tube.
    static int LenB(const Tube& b);
};
