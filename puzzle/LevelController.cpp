#include "puzzle/LevelController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "puzzle/solver/EngineDraws.h"

LevelInfo LevelController::GetLevelInfo(int level) {
    if (level < 0) {
        Engine::Debug::LogError("LevelController: negative level " + std::to_string(level) + ", using level 0");
        level = 0;
    }
    CurrentLevel = GenerateLevel(level);
    return CurrentLevel;
}

std::vector<int> LevelController::RandomNumbers(int size, int max) {
    if (size > max && size >= 1) {
        Engine::Debug::LogError("LevelController: cannot draw " + std::to_string(size) + " distinct numbers below " +
                                std::to_string(max) + ", drawing " + std::to_string(std::max(max, 0)));
    }
    return DrawRandomNumbers(size, max);
}

int LevelController::LenB(const Tube& b) { return TubeRules::GetCurrentSize(b); }
