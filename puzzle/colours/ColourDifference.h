#pragma once
#include "engine/core/Math.h"

// How different two colours look to a person: CIEDE2000 on CIELAB (D65), about 1 at the smallest
// difference one can see side by side, 10 and more for colours told apart at a glance.
namespace ColourDifference {
struct Lab {
    double L = 0, a = 0, b = 0;
};
// An sRGB colour (its alpha ignored).
Lab ToLab(const Engine::Color& colour);
double DeltaE2000(const Lab& first, const Lab& second);
double DeltaE2000(const Engine::Color& first, const Engine::Color& second);
} // namespace ColourDifference
