#pragma once
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

// A viewport (this object's rectangle) over a larger Content that follows drags, keeps moving
// with inertia after release, and springs back inside its bounds. A mouse wheel over it scrolls it.
class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> Content;
    bool Horizontal = false;
    bool Vertical = true;
    bool Inertia = true;
    float DecelerationRate = 0.135f; // velocity kept after one second
    float Elasticity = 0.1f;         // seconds to spring back
    Vector2 Velocity;                // content units per second
    float ScrollSensitivity = 120;   // content units per wheel notch

    bool IsDragging() const { return _dragging; }
    // How far the content lies outside its bounds, in content units (0 inside them).
    Vector2 BoundsOffset() const;

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

protected:
    void LateUpdate() override;
    Vector2 ToLocalDelta(Vector2 worldDelta) const;

private:
    bool _dragging = false;
    Vector2 _pendingDrag;
};

} // namespace Engine
