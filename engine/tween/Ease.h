#pragma once

namespace Engine {

// Easing curves: how a tween's progress maps to its value, as a pure function of time.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InBack,
    OutBack,
    InOutBack, // overshoot
    OutBounce,
    OutElastic,
};

// The default easing: what every value tween uses until SetEase says otherwise.
constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Eased progress for progress t; t is clamped to [0, 1], and 0 and 1 map exactly to 0 and 1.
// The Back and Elastic curves leave [0, 1] in between.
float Evaluate(Ease ease, float t);

} // namespace Engine
