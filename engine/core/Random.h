#pragma once
#include <cstdint>

namespace Engine {

// xoshiro256** with unbiased bounded draws (Lemire's method), as a value: a copy draws the same
// numbers as the original would.
class RandomStream {
public:
    // SplitMix64 spreads the seed over the state.
    explicit constexpr RandomStream(uint64_t seed) {
        for (auto& word : _s) {
            uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        return minInclusive + static_cast<int>(Bounded(span));
    }
    // A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Value(); }
    // A float in [0, 1].
    float Value() { return static_cast<float>(Next() >> 40) * (1.0f / 16777215.0f); }

    uint64_t Next() {
        const uint64_t result = Rotl(_s[1] * 5, 7) * 9;
        const uint64_t t = _s[1] << 17;
        _s[2] ^= _s[0];
        _s[3] ^= _s[1];
        _s[1] ^= _s[2];
        _s[0] ^= _s[3];
        _s[2] ^= t;
        _s[3] = Rotl(_s[3], 45);
        return result;
    }

    // Unbiased integer in [0, span).
    uint32_t Bounded(uint32_t span) {
        uint64_t m = static_cast<uint64_t>(static_cast<uint32_t>(Next() >> 32)) * span;
        uint32_t low = static_cast<uint32_t>(m);
        if (low < span) {
            uint32_t threshold = static_cast<uint32_t>(-span) % span;
            while (low < threshold) {
                m = static_cast<uint64_t>(static_cast<uint32_t>(Next() >> 32)) * span;
                low = static_cast<uint32_t>(m);
            }
        }
        return static_cast<uint32_t>(m >> 32);
    }

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t _s[4]{};
};

// The engine's uniform random source, one stream for the whole run. Unseeded runs take their seed
// from the clock and the OS; Seed() makes runs repeatable.
class Random {
public:
    static int Range(int minInclusive, int maxExclusive) { return stream.Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return stream.Range(minInclusive, maxInclusive); }
    static float Value() { return stream.Value(); }
    static uint64_t Next() { return stream.Next(); }
    static uint32_t Bounded(uint32_t span) { return stream.Bounded(span); }

    static void Seed(uint64_t seed) { stream = RandomStream(seed); }
    static void Randomize();

    // A long run of draws (a level's scramble, perhaps spread over frames) is made on a fork: the
    // stream as it stands, as a value the compiler can keep in registers. While the fork is out,
    // the source draws from a side stream seeded from it, so draws made meanwhile neither repeat
    // the fork's nor move them; Resume hands the fork back, and the source goes on as if it alone
    // had made the fork's draws.
    static RandomStream Fork() {
        const RandomStream fork = stream;
        RandomStream seeder = fork;
        stream = RandomStream(seeder.Next() ^ SIDE_STREAM);
        return fork;
    }
    static void Resume(const RandomStream& fork) { stream = fork; }

private:
    static constexpr uint64_t SIDE_STREAM = 0x5DEECE66Dull;
    // Defined in Random.cpp so that every user links the unit that seeds it at start.
    static RandomStream stream;
};

} // namespace Engine
