#pragma once
#include "puzzle/model/LevelGenerator.h"

// The level generator's draws from the engine's random source, stopping when the run quits: the
// game and the tools make the same boards from the same seed.
const DrawSource& EngineDraws();
