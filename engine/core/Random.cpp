#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace Engine {

uint64_t Random::state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Unseeded by default: the first draw of a run without Seed() must not repeat the last run.
struct AutoRandomize {
    AutoRandomize() { Random::Randomize(); }
} autoRandomize;
} // namespace

void Random::Seed(uint64_t seed) {
    for (auto& word : state) word = SplitMix(seed);
}

void Random::Randomize() {
    std::random_device device;
    uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device() ^
                    static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Seed(seed);
}

} // namespace Engine
