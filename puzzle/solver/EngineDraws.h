#pragma once
#include <vector>

#include "engine/core/Random.h"
#include "puzzle/model/LevelGenerator.h"

// The level generator on the engine's random source: the game and the tools make the same boards
// from the same seed. The draws are made on a fork of the source (Engine::Random::Fork), handed
// back when the board is done.

// A level's board made over as many calls as the caller likes, with the draws of one go.
class EngineLevel {
public:
    explicit EngineLevel(int level);
    EngineLevel(const EngineLevel&) = delete;
    EngineLevel& operator=(const EngineLevel&) = delete;

    // Makes up to `steps` more scramble steps; true once the board is done, and the source then
    // goes on from the fork.
    bool Scramble(long long steps);
    long long StepsLeft() const { return _draft.StepsLeft(); }
    LevelInfo Board() const { return _draft.Board(); }

private:
    Engine::RandomStream _draws;
    LevelGenerator::LevelDraft _draft;
};

// The board of `level` in one go; a quit asked for meanwhile (the run is ending) cuts the
// scramble short.
LevelInfo GenerateLevel(int level);
// LevelGenerator::RandomNumbers on the engine's draws.
std::vector<int> DrawRandomNumbers(int size, int max);
