#pragma once
#include <array>
#include <cstdint>

// One tube's four layer entries, index 0 the bottom slot; a colour id 0..11 or -1 for empty,
// packed from the bottom.
using Tube = std::array<int32_t, 4>;

// The game's rules about a tube's layers, written once for the tube component, the level
// generator and the tools.
namespace TubeRules {

constexpr int32_t EMPTY = -1;
constexpr int CAPACITY = 4;

// Index of the first empty entry, or 4 when the tube is full.
int GetCurrentSize(const Tube& tube);
// Colour of the top layer, or -1 for an empty tube.
int32_t GetLastColor(const Tube& tube);
// How many layers of `pourer` a pour moves into `receiver`.
int GetNumCanPour(const Tube& receiver, const Tube& pourer);
// True when the tube is full with one colour.
bool IsDone(const Tube& tube);
// Moves GetNumCanPour(to, from) top layers of `from` onto `to`; returns how many moved.
int ApplyPour(Tube& from, Tube& to);

} // namespace TubeRules
