#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Engine::Tweens {

// Animates whatever `getter` reads and `setter` writes to `endValue` over `duration` seconds.
// The start value is read when the delay has run out. The tween has no target until SetTarget.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);

// Runs a number from `from` to `to` over `duration` seconds, handing every step's value to `onValue`.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

} // namespace Engine::Tweens
