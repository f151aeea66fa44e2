/*
 * Makes boards in one go or spread over frames, and keeps the latest. LoadLevel starts a scramble
 * that Update carries on through Advance, which stores the board and calls the waiting callback
 * once the steps run out. One load is held at a time.
 */
#include "puzzle/LevelController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "puzzle/solver/EngineDraws.h"

namespace {
int CheckedLevel(int level) {
    if (level >= 0) return level;
    Engine::Debug::LogError("LevelController: negative level " + std::to_string(level) + ", using level 0");
    return 0;
}
} // namespace

LevelController::LevelController() = default;
LevelController::~LevelController() = default;

LevelInfo LevelController::GetLevelInfo(int level) {
    CurrentLevel = GenerateLevel(CheckedLevel(level));
    return CurrentLevel;
}

void LevelController::LoadLevel(int level, std::function<void(const LevelInfo&)> ready) {
    if (_loading) {
        // Running the old scramble to its end uses up its remaining random draws, so the new level
        // starts where it would after a full load.
        _loading->Scramble(_loading->StepsLeft());
        _loading.reset();
    }
    _loading = std::make_unique<EngineLevel>(CheckedLevel(level));
    _ready = std::move(ready);
    // A short scramble ends here, so the callback can run before LoadLevel returns.
    if (_loading->StepsLeft() <= STEPS_PER_FRAME) Advance();
}

void LevelController::Update() {
    if (_loading) Advance();
}

void LevelController::Advance() {
    if (!_loading->Scramble(STEPS_PER_FRAME)) return;
    CurrentLevel = _loading->Board();
    _loading.reset();
    // The callback may load again.
    auto ready = std::move(_ready);
    ready(CurrentLevel);
}

std::vector<int> LevelController::RandomNumbers(int size, int max) {
    if (size > max && size >= 1) {
        Engine::Debug::LogError("LevelController: cannot draw " + std::to_string(size) + " distinct numbers below " +
                                std::to_string(max) + ", drawing " + std::to_string(std::max(max, 0)));
    }
    return DrawRandomNumbers(size, max);
}

int LevelController::LenB(const Tube& b) { return TubeRules::GetCurrentSize(b); }
