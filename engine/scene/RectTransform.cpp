/*
 * Derives size, position and matrices on demand from anchors, pivot, SizeDelta and
 * AnchoredPosition, walking up the parent chain. Nothing is cached, so a change to a parent shows
 * in its children at the next query. The setters work backwards, storing the offset that makes the
 * matching getter return the requested value under the current parent.
 */
#include "engine/scene/RectTransform.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace Engine {

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    // A zero scale cannot be undone; the all-zero result sends any point to (0, 0) instead of
    // dividing by zero.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The offset must be undone in the inverted axes. With scale 2 and tx 10, r.a is 0.5 and r.tx
    // is -5, so 14 maps back to 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::TRS(Vector2 translation, float degrees, Vector2 scale) {
    float radians = degrees * Mathf::Deg2Rad;
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

RectTransform* RectTransform::Parent() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? &parent->Transform() : nullptr;
}

// Anchors take a share of the parent and SizeDelta adds to it: parent width 400, anchors 0 to 1
// and SizeDelta -20 give 380. Without a parent, SizeDelta alone is the size.
Vector2 RectTransform::Size() const {
    Vector2 parentSize{0, 0};
    if (RectTransform* parent = Parent()) parentSize = parent->Size();
    return {parentSize.x * (AnchorMax.x - AnchorMin.x) + SizeDelta.x,
            parentSize.y * (AnchorMax.y - AnchorMin.y) + SizeDelta.y};
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 current = Size();
    SizeDelta = SizeDelta + (size - current);
}

Rect RectTransform::LocalRect() const {
    Vector2 size = Size();
    return {-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};
}

// A parent 400 wide with pivot 0.5 spans -200 to 200. Anchors 0 and 1 with pivot 0.25 put the
// reference at -100.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = Parent();
    if (!parent) return {0, 0};
    Rect p = parent->LocalRect();
    Vector2 min{p.x + AnchorMin.x * p.width, p.y + AnchorMin.y * p.height};
    Vector2 max{p.x + AnchorMax.x * p.width, p.y + AnchorMax.y * p.height};
    return {Mathf::Lerp(min.x, max.x, Pivot.x), Mathf::Lerp(min.y, max.y, Pivot.y)};
}

Vector3 RectTransform::LocalPosition() const {
    Vector2 reference = AnchorReference();
    return {reference.x + AnchoredPosition.x, reference.y + AnchoredPosition.y, PositionZ};
}

// The stored offset is relative to the present anchors, pivot and parent size, so set those first;
// changing them later moves the object.
void RectTransform::SetLocalPosition(Vector3 position) {
    Vector2 reference = AnchorReference();
    AnchoredPosition = {position.x - reference.x, position.y - reference.y};
    PositionZ = position.z;
}

Affine2 RectTransform::LocalMatrix() const {
    Vector3 p = LocalPosition();
    return Affine2::TRS({p.x, p.y}, LocalRotationZ, {LocalScale.x, LocalScale.y});
}

Affine2 RectTransform::WorldMatrix() const {
    Affine2 local = LocalMatrix();
    RectTransform* parent = Parent();
    return parent ? parent->WorldMatrix() * local : local;
}

Vector3 RectTransform::WorldPosition() const {
    RectTransform* parent = Parent();
    Vector3 local = LocalPosition();
    if (!parent) return local;
    Vector2 world = parent->WorldMatrix().Apply({local.x, local.y});
    return {world.x, world.y, local.z};
}

void RectTransform::SetWorldPosition(Vector3 position) {
    RectTransform* parent = Parent();
    if (!parent) {
        SetLocalPosition(position);
        return;
    }
    // If the parent's matrix has no inverse, the object lands on the parent's local origin. The z
    // value skips the matrix and is stored as given.
    Vector2 local = parent->WorldMatrix().Inverse().Apply({position.x, position.y});
    SetLocalPosition({local.x, local.y, position.z});
}

float RectTransform::WorldRotationZ() const {
    float total = LocalRotationZ;
    for (RectTransform* parent = Parent(); parent; parent = parent->Parent()) total += parent->LocalRotationZ;
    return Mathf::NormalizeAngle(total);
}

void RectTransform::SetWorldRotationZ(float degrees) {
    float parentRotation = 0;
    if (RectTransform* parent = Parent()) parentRotation = parent->WorldRotationZ();
    LocalRotationZ = Mathf::NormalizeAngle(degrees - parentRotation);
}

// Pivot, rotation and scale keep their values, so the rectangle covers the parent exactly when it
// is unrotated and at scale 1.
void RectTransform::StretchToParent() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SizeDelta = {0, 0};
    AnchoredPosition = {0, 0};
}

} // namespace Engine
