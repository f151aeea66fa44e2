/*
 * Turns progress into eased progress with one formula per curve and no stored state. Evaluate
 * settles both ends first, so the formulas see only values strictly between 0 and 1 and need not
 * land exactly on either end. The InOut curves pass 0.5 at half time.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Engine {
namespace {
constexpr float BACK = 1.70158f; // about a tenth of overshoot for OutBack
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float BOUNCE = 7.5625f;
constexpr float BOUNCE_STEP = 2.75f;
constexpr float ELASTIC_PERIOD = 2 * Mathf::PI / 3;

float Cube(float x) { return x * x * x; }

// Four parabolic arcs, each lower than the one before.
float OutBounce(float t) {
    // BOUNCE is BOUNCE_STEP squared, so each arc meets the next at 1: at t = 1 / 2.75 the first
    // gives 1 and the second 0.25 + 0.75.
    auto arc = [](float u, float top) { return BOUNCE * u * u + top; };
    if (t < 1 / BOUNCE_STEP) return arc(t, 0);
    if (t < 2 / BOUNCE_STEP) return arc(t - 1.5f / BOUNCE_STEP, 0.75f);
    if (t < 2.5f / BOUNCE_STEP) return arc(t - 2.25f / BOUNCE_STEP, 0.9375f);
    return arc(t - 2.625f / BOUNCE_STEP, 0.984375f);
}
} // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0; // also NaN
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return Cube(t);
    case Ease::OutCubic: return 1 - Cube(1 - t);
    case Ease::InOutCubic: return t < 0.5f ? 4 * Cube(t) : 1 - 4 * Cube(1 - t);
    case Ease::InSine: return 1 - std::cos(t * Mathf::PI / 2);
    case Ease::OutSine: return std::sin(t * Mathf::PI / 2);
    case Ease::InOutSine: return (1 - std::cos(t * Mathf::PI)) / 2;
    // Near 0 this gives about 0.001 (2 to the power -10), so the exact 0 comes from the early
    // return.
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InBack: return (BACK + 1) * Cube(t) - BACK * t * t;
    case Ease::OutBack: return 1 + (BACK + 1) * Cube(t - 1) + BACK * (t - 1) * (t - 1);
    case Ease::InOutBack: {
        float u = 2 * t;
        if (u < 1) return u * u * ((BACK_IN_OUT + 1) * u - BACK_IN_OUT) / 2;
        // Shifts the second half to -1..0: it starts at 0.5, where the first half ends, and nears
        // 1 as u nears 0.
        u -= 2;
        return (u * u * ((BACK_IN_OUT + 1) * u + BACK_IN_OUT) + 2) / 2;
    }
    case Ease::OutBounce: return OutBounce(t);
    case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * ELASTIC_PERIOD) + 1;
    }
    return t;
}

} // namespace Engine
