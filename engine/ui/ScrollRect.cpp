/*
 * Moves a content rectangle behind a viewport by drag, by wheel, and by inertia and spring between
 * frames. Drag events move the content at once and add up their deltas in _pendingDrag, which
 * LateUpdate turns into Velocity. After release, LateUpdate coasts on that velocity or pulls the
 * content back. Dragging, wheel and spring share BoundsOffset: subtracting it from the content's
 * position puts the content back in bounds.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/time/Time.h"

namespace Engine {
namespace {
// With a view of 0..100, content at -210..90 leaves a gap of 10 at the far end and gives -10;
// subtracting that moves the content up to meet the edge.
float AxisOffset(float contentMin, float contentMax, float viewMin, float viewMax) {
    float contentSize = contentMax - contentMin, viewSize = viewMax - viewMin;
    if (contentSize <= viewSize) return contentMin - viewMin; // short content rests at the start
    if (contentMin > viewMin) return contentMin - viewMin;
    if (contentMax < viewMax) return contentMax - viewMax;
    return 0;
}
// Resistance when dragged past the bounds.
float RubberDelta(float overStretch, float viewSize) {
    // Grows ever more slowly towards viewSize: in a view of 1000, a stretch of 100 shows as about
    // 52 and one of 1000 as about 355.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}
} // namespace

// A delta is a direction, so only the linear part of the matrix applies and its translation is
// left out.
Vector2 ScrollRect::ToLocalDelta(Vector2 worldDelta) const {
    Affine2 inverse = Transform().WorldMatrix().Inverse();
    return {inverse.a * worldDelta.x + inverse.c * worldDelta.y, inverse.b * worldDelta.x + inverse.d * worldDelta.y};
}

Vector2 ScrollRect::BoundsOffset() const {
    RectTransform* content = Content.Get();
    if (!content) return {};
    Rect view = Transform().LocalRect();
    Rect local = content->LocalRect();
    Vector3 position = content->LocalPosition();
    // The edges come from position and scale alone; a rotation of the content is not counted.
    float minX = position.x + local.x * content->LocalScale.x, maxX = minX + local.width * content->LocalScale.x;
    float minY = position.y + local.y * content->LocalScale.y, maxY = minY + local.height * content->LocalScale.y;
    // Vertical lists start at the top, so a short one rests against the top edge.
    float offsetY = (maxY - minY <= view.height) ? maxY - (view.y + view.height)
                                                 : AxisOffset(minY, maxY, view.y, view.y + view.height);
    return {Horizontal ? AxisOffset(minX, maxX, view.x, view.x + view.width) : 0, Vertical ? offsetY : 0};
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { Velocity = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    _dragging = true;
    Velocity = {};
    _pendingDrag = {};
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* content = Content.Get();
    if (!content) return;
    Vector2 delta = ToLocalDelta(data.Delta);
    // Cleared before both the move and _pendingDrag, so a locked axis neither shifts nor gains
    // velocity.
    if (!Horizontal) delta.x = 0;
    if (!Vertical) delta.y = 0;
    Vector3 position = content->LocalPosition();
    content->SetLocalPosition({position.x + delta.x, position.y + delta.y, position.z});
    Vector2 offset = BoundsOffset();
    Rect view = Transform().LocalRect();
    // Takes the whole overshoot off and puts its damped value back.
    if (offset.x != 0) content->SetLocalPosition(content->LocalPosition() - Vector3(offset.x - RubberDelta(offset.x, view.width), 0));
    if (offset.y != 0) content->SetLocalPosition(content->LocalPosition() - Vector3(0, offset.y - RubberDelta(offset.y, view.height)));
    _pendingDrag = _pendingDrag + delta;
}

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

// The wheel moves the content at once and never past its bounds: there is no finger to pull against.
void ScrollRect::OnScroll(const PointerEventData& data) {
    RectTransform* content = Content.Get();
    if (!content || _dragging) return;
    Vector2 notches = data.ScrollDelta;
    Vector3 position = content->LocalPosition();
    if (Horizontal) position.x -= notches.x * ScrollSensitivity;
    if (Vertical) position.y -= notches.y * ScrollSensitivity;
    content->SetLocalPosition(position);
    Velocity = {};
    // Measured after the move, so a notch that overshoots ends exactly at the edge.
    Vector2 offset = BoundsOffset();
    content->SetLocalPosition(content->LocalPosition() - Vector3(offset.x, offset.y));
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content.Get();
    float dt = Time::UnscaledDeltaTime();
    if (!content || dt <= 0) return;
    if (_dragging) {
        Vector2 dragVelocity = _pendingDrag * (1 / dt);
        // Blends a sixth of the way at 60 frames a second, so one uneven frame does not decide the
        // fling, and a pointer held still before release brings the velocity down towards 0.
        Velocity = {Mathf::Lerp(Velocity.x, dragVelocity.x, std::min(1.0f, dt * 10)),
                    Mathf::Lerp(Velocity.y, dragVelocity.y, std::min(1.0f, dt * 10))};
        _pendingDrag = {};
        return;
    }
    Vector2 offset = BoundsOffset();
    Vector3 position = content->LocalPosition();
    // The share of the offset removed this frame: at 1/60 s and 0.1 an offset of 60 shrinks by 10,
    // then by about 8.3. The cap at 1 prevents overshooting, the 0.01 a division by zero.
    float spring = std::min(1.0f, dt / std::max(0.01f, Elasticity));
    for (int axis = 0; axis < 2; ++axis) {
        float& v = axis == 0 ? Velocity.x : Velocity.y;
        float& p = axis == 0 ? position.x : position.y;
        float o = axis == 0 ? offset.x : offset.y;
        if (o != 0) {
            p -= o * spring;
            v = 0;
        } else if (Inertia) {
            // Raising to dt makes the decay independent of the frame rate; at 0.135 a 1/60 s frame
            // keeps about 97%. The cut-off below ends a decay that would otherwise creep on.
            v *= std::pow(DecelerationRate, dt);
            if (std::fabs(v) < 1) v = 0;
            p += v * dt;
        } else {
            v = 0;
        }
    }
    content->SetLocalPosition(position);
}

} // namespace Engine
