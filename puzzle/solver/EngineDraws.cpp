/*
 * Runs the level generator on a fork of the engine's random source and hands the fork back once
 * the draws are done, so later draws go on from there.
 */
#include "puzzle/solver/EngineDraws.h"

#include "engine/core/Random.h"
#include "engine/loop/Runtime.h"

namespace {
// Steps between looks at the quit flag: well under a millisecond.
constexpr long long STEPS_BETWEEN_QUIT_CHECKS = 1024;
} // namespace

// _draws is declared before _draft, which draws from it here. A level without scramble steps hands
// the fork back at once, since Scramble then returns early without doing so.
EngineLevel::EngineLevel(int level) : _draws(Engine::Random::Fork()), _draft(level, _draws) {
    if (_draft.StepsLeft() == 0) Engine::Random::Resume(_draws);
}

bool EngineLevel::Scramble(long long steps) {
    if (_draft.StepsLeft() == 0) return true;
    _draft.Scramble(steps, _draws);
    if (_draft.StepsLeft() > 0) return false;
    Engine::Random::Resume(_draws);
    return true;
}

LevelInfo GenerateLevel(int level) {
    EngineLevel made(level);
    // A quit leaves the board partly scrambled and the fork not handed back.
    while (!made.Scramble(STEPS_BETWEEN_QUIT_CHECKS)) {
        if (Engine::Runtime::QuitRequested()) break;
    }
    return made.Board();
}

std::vector<int> DrawRandomNumbers(int size, int max) {
    Engine::RandomStream draws = Engine::Random::Fork();
    std::vector<int> numbers = LevelGenerator::RandomNumbers(size, max, draws);
    Engine::Random::Resume(draws);
    return numbers;
}
