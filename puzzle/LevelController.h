#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "puzzle/model/LevelInfo.h"

class PlayController;

// The play stage's level source: the generator of the board model, on the engine's random
// draws, keeping the latest board.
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
