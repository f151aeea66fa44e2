/*
 * Builds tweens that animate one property of a component. Each shortcut pairs a getter with a
 * setter, wraps them in a core bound to the component, and passes that core to Adopt, which puts
 * it on the manager's list and returns the handle. The call itself moves nothing: the getter runs
 * once, when the delay has run out, and the setter runs at the steps after that. Delay, ease and
 * loops can therefore still be chained onto the returned handle.
 */
#include "engine/tween/Shortcuts.h"

#include "engine/scene/RectTransform.h"
#include "engine/tween/ValueCore.h"
#include "engine/ui/Image.h"

namespace Engine::Tweens {
namespace {
// The accessors are plain function pointers, so the lambdas passed in must not capture. Callers
// spell out C and T because a lambda is not converted to a pointer while template arguments are
// being deduced.
template <typename C, typename T>
Tween Animate(C& subject, T end, float duration, T (*get)(const C&), void (*set)(C&, T)) {
    return Adopt(std::make_shared<PropertyCore<C, T>>(subject, get, set, end, duration));
}

// Heads for the end angle the shortest way round, and still lands on the angle asked for.
class AngleCore : public PropertyCore<RectTransform, float> {
public:
    explicit AngleCore(RectTransform& rect, float degrees, float duration)
        : PropertyCore(
              rect, [](const RectTransform& r) { return r.LocalRotationZ; },
              [](RectTransform& r, float v) { r.LocalRotationZ = v; }, degrees, duration) {}

protected:
    void Begin() override {
        // Must come first: it fills _start, which the next line needs.
        PropertyCore::Begin();
        // From -170 to 170 the difference of 340 becomes -20, so _toward is -190 and the path runs
        // down through -180. The last step writes _end, so the field finishes at 170, not -190.
        _toward = _start + Mathf::NormalizeAngle(_end - _start);
    }
};
} // namespace

Tween LocalMove(RectTransform& rect, Vector3 position, float duration) {
    return Animate<RectTransform, Vector3>(
        rect, position, duration, [](const RectTransform& r) { return r.LocalPosition(); },
        [](RectTransform& r, Vector3 v) { r.SetLocalPosition(v); });
}

Tween LocalMoveX(RectTransform& rect, float x, float duration) {
    return Animate<RectTransform, float>(
        rect, x, duration, [](const RectTransform& r) { return r.LocalPosition().x; },
        [](RectTransform& r, float v) {
            // Reads the position again at each step and replaces x alone, so a LocalMoveY running
            // on the same rect keeps its effect.
            Vector3 p = r.LocalPosition();
            r.SetLocalPosition({v, p.y, p.z});
        });
}

Tween LocalMoveY(RectTransform& rect, float y, float duration) {
    return Animate<RectTransform, float>(
        rect, y, duration, [](const RectTransform& r) { return r.LocalPosition().y; },
        [](RectTransform& r, float v) {
            Vector3 p = r.LocalPosition();
            r.SetLocalPosition({p.x, v, p.z});
        });
}

// Start and end are both held as world positions, so a parent that moves meanwhile does not shift
// the path.
Tween Move(RectTransform& rect, Vector3 worldPosition, float duration) {
    return Animate<RectTransform, Vector3>(
        rect, worldPosition, duration, [](const RectTransform& r) { return r.WorldPosition(); },
        [](RectTransform& r, Vector3 v) { r.SetWorldPosition(v); });
}

Tween LocalRotateZ(RectTransform& rect, float degrees, float duration) {
    return Adopt(std::make_shared<AngleCore>(rect, degrees, duration));
}

Tween Scale(RectTransform& rect, float uniform, float duration) {
    return Scale(rect, Vector3{uniform, uniform, uniform}, duration);
}

Tween Scale(RectTransform& rect, Vector3 scale, float duration) {
    return Animate<RectTransform, Vector3>(
        rect, scale, duration, [](const RectTransform& r) { return r.LocalScale; },
        [](RectTransform& r, Vector3 v) { r.LocalScale = v; });
}

Tween Size(RectTransform& rect, Vector2 size, float duration) {
    return Animate<RectTransform, Vector2>(
        rect, size, duration, [](const RectTransform& r) { return r.Size(); },
        [](RectTransform& r, Vector2 v) { r.SetSize(v); });
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
    return Animate<Graphic, float>(
        graphic, alpha, duration, [](const Graphic& g) { return g.Color.a; },
        [](Graphic& g, float v) { g.Color.a = v; });
}

// Writes alpha along with the rest of the color, so it competes with a Fade running on the same
// graphic.
Tween ColorTo(Graphic& graphic, Color color, float duration) {
    return Animate<Graphic, Color>(
        graphic, color, duration, [](const Graphic& g) { return g.Color; },
        [](Graphic& g, Color v) { g.Color = v; });
}

Tween Fill(Image& image, float amount, float duration) {
    return Animate<Image, float>(
        image, amount, duration, [](const Image& i) { return i.FillAmount; },
        [](Image& i, float v) { i.SetFillAmount(v); });
}

} // namespace Engine::Tweens
