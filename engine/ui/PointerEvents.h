#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;

// Positions are world units (the camera is 10 units tall, centred on the origin).
struct PointerEventData {
    int PointerId = 0;
    Vector2 Position;
    Vector2 PressPosition;
    Vector2 Delta;
    Vector2 ScreenPosition; // Position in screen pixels, origin top-left, y down
    Vector2 ScrollDelta;    // wheel notches: y > 0 away from the user
    bool Dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // At the press, before it is known whether the pointer will drag.
    virtual void OnInitializePotentialDrag(const PointerEventData& /*data*/) {}
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

} // namespace Engine
