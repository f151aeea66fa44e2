#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Sprite.h"

// The "Colour symbols" option: a shape of its own for each palette colour, drawn in the middle of
// every layer so that colour is never the only cue. Kept under its own store key, apart from the
// saved progress record.
namespace ColourSymbols {
inline const std::string STORE_KEY = "colour_symbols";
// Set once the tip that offers the symbols has been answered, either way.
inline const std::string TIP_STORE_KEY = "colour_symbols_tip";
constexpr int COUNT = 12;
// Canvas units: about 20 pixels at 540 x 960, inside a slot of 120 x 80 units.
constexpr float SIZE = 44;
// A board where two colours are closer than this (CIEDE2000), or one of this many colours, is one
// where the symbols help.
constexpr double LOOK_ALIKE = 10;
constexpr int MANY_COLOURS = 8;

bool IsOn();
void Set(bool on);
// Whether a board of these palette colour ids (each once) is worth offering the symbols for.
bool WorthOffering(const std::vector<int>& colours);
bool TipAnswered();
void SetTipAnswered();
std::string SpritePath(int colour);
Engine::SpritePtr Sprite(int colour);
} // namespace ColourSymbols
