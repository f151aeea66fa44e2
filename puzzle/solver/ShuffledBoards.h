#pragma once
#include <cstdint>
#include <vector>

#include "puzzle/model/TubeRules.h"

namespace Solver {

// `count` boards of 12 colours × 4 layers dealt uniformly at random into 12 full tubes, plus two
// empty tubes: harder than generated levels, whose scramble leaves runs together. The same seed
// gives the same boards.
std::vector<std::vector<Tube>> ShuffledBoards(int count, uint64_t seed);

} // namespace Solver
