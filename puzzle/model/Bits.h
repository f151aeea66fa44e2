#pragma once
#include <bit>

namespace Bits {

// Set bits of x. x86-64's baseline has no popcnt instruction, where std::popcount becomes a
// library call; there a few shifts and a multiply do it inline. Elsewhere (with -mpopcnt, on
// ARM, on WebAssembly) the builtin is one instruction.
constexpr int PopCount(unsigned x) {
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__POPCNT__)
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((x * 0x01010101u) >> 24);
#else
    return std::popcount(x);
#endif
}

} // namespace Bits
