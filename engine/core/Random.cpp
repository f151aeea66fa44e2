#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace Engine {

// Constant-initialised, so a draw made while other units start up finds a working state.
constinit RandomStream Random::stream{0};

namespace {
// Unseeded by default: the first draw of a run without Seed() must not repeat the last run.
struct AutoRandomize {
    AutoRandomize() { Random::Randomize(); }
} autoRandomize;
} // namespace

void Random::Randomize() {
    std::random_device device;
    uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device() ^
                    static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Seed(seed);
}

} // namespace Engine
