#pragma once
#include <array>

#include "engine/core/Math.h"

// The shade drawn in every tube's cavity under its layers, one per background theme: dark, close
// to opaque and tinted to the theme, so an empty tube reads on it, no liquid comes near the
// empty glass's colour (15 apart at least, CIEDE2000) and the scenery behind the board (the
// desert's sun) does not show through.
namespace GlassBacking {
inline constexpr std::array<Engine::Color, 6> BY_THEME{{
    {0.14f, 0.08f, 0.29f, 0.82f}, // dusk
    {0.03f, 0.13f, 0.27f, 0.82f}, // deep ocean
    {0.07f, 0.21f, 0.16f, 0.82f}, // forest
    {0.08f, 0.07f, 0.2f, 0.82f},  // night sky
    {0.23f, 0.11f, 0.08f, 0.82f}, // warm desert
    {0.23f, 0.12f, 0.3f, 0.82f},  // pastel candy
}};
} // namespace GlassBacking
