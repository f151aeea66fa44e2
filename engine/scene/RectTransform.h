#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

// 2D affine transform: world = M * local. Only rotation about z; z of positions is carried along.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0; // x' = a x + c y + tx; y' = b x + d y + ty
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const;
    static Affine2 TRS(Vector2 translation, float degrees, Vector2 scale);
};

// Every GameObject has exactly one, created with it. Positions are in the parent's local units
// (canvas units under a canvas); the anchored position is the primary value, so stretched
// children follow their parent's size.
class RectTransform : public Component {
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 SizeDelta{100, 100};
    Vector2 AnchoredPosition{0, 0};
    float PositionZ = 0;
    float LocalRotationZ = 0; // degrees, counter-clockwise
    Vector3 LocalScale{1, 1, 1};

    // Size of this rectangle in its own units.
    Vector2 Size() const;
    void SetSize(Vector2 size); // sets SizeDelta so that Size() == size
    // This rectangle in its own local space (pivot at the origin).
    Rect LocalRect() const;

    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 position);
    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 position);
    // The centre of this rectangle in world space: where a tap on it lands.
    Vector2 WorldCenter() const { return WorldMatrix().Apply(LocalRect().Center()); }
    float WorldRotationZ() const;
    void SetWorldRotationZ(float degrees);

    Affine2 LocalMatrix() const;
    Affine2 WorldMatrix() const;

    // Stretch to fill the parent.
    void StretchToParent();

    RectTransform* Parent() const;

private:
    Vector2 AnchorReference() const; // where the anchors put the pivot, in the parent's local space
};

} // namespace Engine
