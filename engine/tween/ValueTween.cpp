/*
 * Creates tweens over values reached through the caller's own functions. The To overloads fix the
 * value type and share Make, which wraps both functions in a FunctionCore and hands it to Adopt.
 * The core owns the functions until it is released.
 */
#include "engine/tween/ValueTween.h"

#include "engine/core/Log.h"
#include "engine/tween/ValueCore.h"

namespace Engine {

float CheckedDuration(float seconds) {
    // NaN fails this test too, so it is logged and becomes 0.
    if (seconds >= 0) return seconds;
    Diagnostics::Error("tween duration must not be negative; using 0");
    return 0;
}

namespace Tweens {
namespace {
template <typename T> Tween Make(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    return Adopt(std::make_shared<FunctionCore<T>>(std::move(getter), std::move(setter), endValue, duration));
}
} // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return Make(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration) {
    return Make(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration) {
    return Make(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    return Make(std::move(getter), std::move(setter), endValue, duration);
}

// The getter returns a captured copy of `from`, so the start is fixed at the call. With a duration
// of 0, onValue receives only `to`, once the delay is over.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return To([from] { return from; }, std::move(onValue), to, duration);
}

} // namespace Tweens
} // namespace Engine
