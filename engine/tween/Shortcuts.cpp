#include "engine/tween/Shortcuts.h"

#include "engine/scene/RectTransform.h"
#include "engine/tween/ValueCore.h"
#include "engine/ui/Image.h"

namespace Engine::Tweens {
namespace {
// Heads for the end angle the shortest way round, and still lands on the angle asked for.
class AngleCore : public ValueCore<float> {
public:
    using ValueCore::ValueCore;

protected:
    void Begin() override {
        ValueCore::Begin();
        _toward = _start + Mathf::NormalizeAngle(_end - _start);
    }
};

// A tween of one property of `subject`, reached through a Ref so a destroyed subject is never touched.
template <typename Core = void, typename C, typename T, typename Get, typename Set>
Tween Animate(C& subject, T end, float duration, Get get, Set set) {
    using Made = std::conditional_t<std::is_void_v<Core>, ValueCore<T>, Core>;
    Ref<C> ref(&subject);
    auto core = std::make_shared<Made>(
        [ref, get]() -> T {
            C* live = ref.Get();
            return live ? get(*live) : T{};
        },
        [ref, set](T value) {
            if (C* live = ref.Get()) set(*live, value);
        },
        end, duration);
    core->Target = subject.GetInstanceId();
    return Adopt(std::move(core));
}
} // namespace

Tween LocalMove(RectTransform& rect, Vector3 position, float duration) {
    return Animate(rect, position, duration, [](RectTransform& r) { return r.LocalPosition(); },
                   [](RectTransform& r, Vector3 v) { r.SetLocalPosition(v); });
}

Tween LocalMoveX(RectTransform& rect, float x, float duration) {
    return Animate(rect, x, duration, [](RectTransform& r) { return r.LocalPosition().x; },
                   [](RectTransform& r, float v) {
                       Vector3 p = r.LocalPosition();
                       r.SetLocalPosition({v, p.y, p.z});
                   });
}

Tween LocalMoveY(RectTransform& rect, float y, float duration) {
    return Animate(rect, y, duration, [](RectTransform& r) { return r.LocalPosition().y; },
                   [](RectTransform& r, float v) {
                       Vector3 p = r.LocalPosition();
                       r.SetLocalPosition({p.x, v, p.z});
                   });
}

Tween Move(RectTransform& rect, Vector3 worldPosition, float duration) {
    return Animate(rect, worldPosition, duration, [](RectTransform& r) { return r.WorldPosition(); },
                   [](RectTransform& r, Vector3 v) { r.SetWorldPosition(v); });
}

Tween LocalRotateZ(RectTransform& rect, float degrees, float duration) {
    return Animate<AngleCore>(rect, degrees, duration, [](RectTransform& r) { return r.LocalRotationZ; },
                              [](RectTransform& r, float v) { r.LocalRotationZ = v; });
}

Tween Scale(RectTransform& rect, float uniform, float duration) {
    return Scale(rect, Vector3{uniform, uniform, uniform}, duration);
}

Tween Scale(RectTransform& rect, Vector3 scale, float duration) {
    return Animate(rect, scale, duration, [](RectTransform& r) { return r.LocalScale; },
                   [](RectTransform& r, Vector3 v) { r.LocalScale = v; });
}

Tween Size(RectTransform& rect, Vector2 size, float duration) {
    return Animate(rect, size, duration, [](RectTransform& r) { return r.Size(); },
                   [](RectTransform& r, Vector2 v) { r.SetSize(v); });
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
    return Animate(graphic, alpha, duration, [](Graphic& g) { return g.Color.a; },
                   [](Graphic& g, float v) { g.Color.a = v; });
}

Tween ColorTo(Graphic& graphic, Color color, float duration) {
    return Animate(graphic, color, duration, [](Graphic& g) { return g.Color; },
                   [](Graphic& g, Color v) { g.Color = v; });
}

Tween Fill(Image& image, float amount, float duration) {
    return Animate(image, amount, duration, [](Image& i) { return i.FillAmount; },
                   [](Image& i, float v) { i.SetFillAmount(v); });
}

} // namespace Engine::Tweens
