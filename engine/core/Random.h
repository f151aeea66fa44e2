#pragma once
#include <cstdint>

namespace Engine {

// The engine's uniform random source: xoshiro256** with unbiased bounded draws (Lemire's method).
// Unseeded runs take their seed from the clock and the OS; Seed() makes runs repeatable.
class Random {
public:
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        return minInclusive + static_cast<int>(Bounded(span));
    }
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        return minInclusive + (maxInclusive - minInclusive) * Value();
    }
    // A float in [0, 1].
    static float Value() { return static_cast<float>(Next() >> 40) * (1.0f / 16777215.0f); }

    static void Seed(uint64_t seed);
    static void Randomize();

    static uint64_t Next() {
        uint64_t* s = state;
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }

    // Unbiased integer in [0, span).
    static uint32_t Bounded(uint32_t span) {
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
    // Defined in Random.cpp so that every user links the unit that seeds it at start.
    static uint64_t state[4];
};

} // namespace Engine
