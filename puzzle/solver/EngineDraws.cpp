#include "puzzle/solver/EngineDraws.h"

#include "engine/core/Random.h"
#include "engine/loop/Runtime.h"

const DrawSource& EngineDraws() {
    static const DrawSource draws{[](int minInclusive, int maxExclusive) { return Engine::Random::Range(minInclusive, maxExclusive); },
                                  &Engine::Runtime::QuitRequested};
    return draws;
}
