#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/resources/Sprite.h"

// The "Colour symbols" option: a shape of its own for each palette colour, drawn in the middle of
// every layer so that colour is never the only cue. Kept under its own store key, apart from the
// saved progress record.
namespace ColourSymbols {
inline const std::string STORE_KEY = "colour_symbols";
constexpr int COUNT = 12;
// Canvas units: about 20 pixels at 540 x 960, inside a slot of 120 x 80 units.
constexpr float SIZE = 44;
// Dark enough on every palette colour, for every kind of colour vision.
constexpr Engine::Color INK{0.1f, 0.05f, 0.18f, 0.78f};

bool IsOn();
void Set(bool on);
std::string SpritePath(int colour);
Engine::SpritePtr Sprite(int colour);
} // namespace ColourSymbols
