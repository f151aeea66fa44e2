/*
 * Turns queued pointer and wheel input into calls on the handler interfaces of scene components.
 * Queue and QueueScroll only store; DispatchQueued first cancels presses whose handlers went out
 * of view, then replays the inputs in order. Down finds the handlers under the pointer and
 * remembers them by pointer id, so Move and Up go to those components wherever the pointer is by
 * then, and do nothing without a remembered press. Handlers are held as Ref and called through
 * Guard, so one that is destroyed or throws doesn't stop the rest.
 */
#include "engine/input/EventSystem.h"

#include <cmath>
#include <map>
#include <optional>

#include "engine/core/Guard.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace Engine {
namespace {
struct QueuedInput {
    std::optional<EventSystem::Phase> Phase; // none: a wheel turn
    Vector2 Position;
    int PointerId;
    Vector2 Notches;
};
// One held pointer, from its down to its up. Press, click and drag handlers are looked up
// separately, so they may sit on different ancestors of the hit graphic.
struct PointerState {
    std::vector<Ref<Component>> PressHandlers; // every down or up handler on the pressed object
    Ref<Component> ClickHandler;
    Ref<Component> DragHandler;
    PointerEventData Data;
    bool EligibleForClick = false;
};
struct Pointers {
    static constexpr Teardown TEARDOWN = Teardown::Input;
    std::vector<QueuedInput> Queue;
    std::map<int, PointerState> Pressed;
};
Pointers& pointers() { return World::Current().Get<Pointers>(); }

// The inverse matrix takes the point into the object's own space, where its rectangle can be
// tested directly.
bool Contains(const GameObject& object, Vector2 world) {
    Vector2 local = object.Transform().WorldMatrix().Inverse().Apply(world);
    return object.Transform().LocalRect().Contains(local);
}

// Searches the children before the object's own graphics, last child first, so a child wins over
// its parent and a later sibling over an earlier one. When the point is outside a masked object,
// its children are skipped.
Graphic* RaycastTree(GameObject& object, Vector2 world) {
    if (!object.ActiveSelf() || object.IsDestroyRequested()) return nullptr;
    bool masked = object.GetComponent<Mask>() != nullptr;
    if (!masked || Contains(object, world)) {
        for (size_t i = object.ChildCount(); i-- > 0;)
            if (Graphic* hit = RaycastTree(*object.Child(i), world)) return hit;
    }
    for (auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->RaycastTarget && graphic->Enabled() && Contains(object, world)) return graphic;
    }
    return nullptr;
}

template <typename T> bool Handles(const Component& component) {
    return dynamic_cast<const T*>(&component) && component.IsActiveAndEnabled();
}

// The nearest object, from the hit graphic up, with an enabled component handling T.
template <typename T> GameObject* FindHandlerObject(Graphic* hit) {
    for (GameObject* object = hit ? &hit->GetGameObject() : nullptr; object; object = object->Parent())
        for (auto& component : object->Components())
            if (Handles<T>(*component)) return object;
    return nullptr;
}

// Its first enabled component handling T, on the nearest object that has one.
template <typename T> Component* FindHandler(Graphic* hit) {
    for (GameObject* object = hit ? &hit->GetGameObject() : nullptr; object; object = object->Parent())
        for (auto& component : object->Components())
            if (dynamic_cast<T*>(component.get()) && component->IsActiveAndEnabled()) return component.get();
    return nullptr;
}

// Checked again at each call, because an earlier handler may have disabled or destroyed this one.
template <typename T> T* As(const Ref<Component>& ref) {
    Component* component = ref.Get();
    return component && component->IsActiveAndEnabled() ? dynamic_cast<T*>(component) : nullptr;
}

// The scale of the last canvas in draw order, or 1 without a canvas, so that Move can still divide
// by it.
float WorldPerCanvasUnit() {
    auto canvases = Canvas::AllInDrawOrder();
    return canvases.empty() ? 1.0f : canvases.back()->Transform().LocalScale.x;
}

void Down(Vector2 position, int pointerId) {
    PointerState state;
    state.Data.PointerId = pointerId;
    state.Data.Position = state.Data.PressPosition = position;
    state.Data.ScreenPosition = Canvas::WorldToScreen(position);
    Graphic* hit = EventSystem::Raycast(position);
    // The search needs a down handler; once its object is found, components with just an up
    // handler join the list.
    if (GameObject* object = FindHandlerObject<IPointerDownHandler>(hit))
        for (auto& component : object->Components())
            if (Handles<IPointerDownHandler>(*component) || Handles<IPointerUpHandler>(*component))
                state.PressHandlers.emplace_back(component.get());
    state.ClickHandler = FindHandler<IPointerClickHandler>(hit);
    state.DragHandler = FindHandler<IDragHandler>(hit);
    state.EligibleForClick = true;
    // Stored before the handlers run; the calls below use the local copy, so changes to the map
    // don't disturb the loop.
    pointers().Pressed[pointerId] = state;
    for (const Ref<Component>& ref : state.PressHandlers)
        if (auto* handler = As<IPointerDownHandler>(ref))
            Guard("OnPointerDown", [&] { handler->OnPointerDown(state.Data); });
    if (auto* handler = As<IDragHandler>(state.DragHandler))
        Guard("OnInitializePotentialDrag", [&] { handler->OnInitializePotentialDrag(state.Data); });
}

void Scroll(Vector2 position, Vector2 notches) {
    PointerEventData data;
    data.Position = data.PressPosition = position;
    data.ScreenPosition = Canvas::WorldToScreen(position);
    data.ScrollDelta = notches;
    if (auto* handler = dynamic_cast<IScrollHandler*>(FindHandler<IScrollHandler>(EventSystem::Raycast(position))))
        Guard("OnScroll", [&] { handler->OnScroll(data); });
}

// An up ends the press for every handler that heard its down, even one hidden since.
void Release(const Ref<Component>& ref, const PointerEventData& data) {
    if (auto* handler = dynamic_cast<IPointerUpHandler*>(ref.Get()))
        Guard("OnPointerUp", [&] { handler->OnPointerUp(data); });
}

// A handler hidden, switched off or destroyed while held hears the up at once, so it can reset
// although the finger may never be lifted over it; that press no longer clicks.
void CancelHandlersGoneFromView() {
    // Collected first and called after the loop, so no handler runs while the map and its lists
    // are being walked.
    std::vector<std::pair<Ref<Component>, PointerEventData>> gone;
    for (auto& entry : pointers().Pressed) {
        PointerState& state = entry.second;
        size_t before = state.PressHandlers.size();
        std::erase_if(state.PressHandlers, [&](const Ref<Component>& ref) {
            Component* component = ref.Get();
            if (component && component->IsActiveAndEnabled()) return false;
            // A destroyed component reads as null: it is dropped without a call, though its
            // removal still costs the press its click.
            if (component) gone.emplace_back(ref, state.Data);
            return true;
        });
        Component* click = state.ClickHandler.Get();
        if (state.PressHandlers.size() != before || (click && !click->IsActiveAndEnabled())) state.EligibleForClick = false;
    }
    for (const auto& [ref, data] : gone) Release(ref, data);
}

void Move(Vector2 position, int pointerId) {
    auto& pressed = pointers().Pressed;
    auto found = pressed.find(pointerId);
    if (found == pressed.end()) return;
    PointerState& state = found->second;
    // Must come before Position is overwritten: going from (1, 1) to (3, 1) gives (2, 0).
    state.Data.Delta = position - state.Data.Position;
    state.Data.Position = position;
    state.Data.ScreenPosition = Canvas::WorldToScreen(position);
    if (!state.Data.Dragging) {
        Vector2 moved = position - state.Data.PressPosition;
        // Measured in canvas units to match the threshold: a move of (0.03, 0.04) is 0.05 in the
        // world, and at a canvas scale of 0.01 that makes 5 units.
        float distance = std::sqrt(moved.x * moved.x + moved.y * moved.y) / WorldPerCanvasUnit();
        if (distance < EventSystem::DRAG_THRESHOLD) return;
        // Too far for a click, even when nothing handles the drag.
        state.EligibleForClick = false;
        auto* handler = As<IDragHandler>(state.DragHandler);
        if (!handler) return;
        // From here on the distance is no longer tested, so moving back to the start continues the
        // drag. The move that crosses the threshold sends both OnBeginDrag and OnDrag.
        state.Data.Dragging = true;
        PointerEventData data = state.Data;
        Guard("OnBeginDrag", [&] { handler->OnBeginDrag(data); });
    }
    if (auto* handler = As<IDragHandler>(state.DragHandler)) {
        PointerEventData data = state.Data;
        Guard("OnDrag", [&] { handler->OnDrag(data); });
    }
}

void Up(Vector2 position, int pointerId) {
    auto& pressed = pointers().Pressed;
    auto found = pressed.find(pointerId);
    if (found == pressed.end()) return;
    // Copied and erased first, so the pointer no longer counts as pressed while its handlers run.
    PointerState state = found->second;
    pressed.erase(found);
    state.Data.Delta = position - state.Data.Position;
    state.Data.Position = position;
    state.Data.ScreenPosition = Canvas::WorldToScreen(position);
    for (const Ref<Component>& ref : state.PressHandlers) Release(ref, state.Data);
    if (state.EligibleForClick) {
        // A click needs press and release to find the same component; the graphics hit may differ,
        // such as a label and the background of one button.
        Component* clickAtRelease = FindHandler<IPointerClickHandler>(EventSystem::Raycast(position));
        if (auto* handler = As<IPointerClickHandler>(state.ClickHandler); handler && clickAtRelease == state.ClickHandler.Get())
            Guard("OnPointerClick", [&] { handler->OnPointerClick(state.Data); });
    }
    // Dragging is set only where OnBeginDrag is sent, so a press that never passed the threshold
    // gets no OnEndDrag.
    if (state.Data.Dragging)
        if (auto* handler = As<IDragHandler>(state.DragHandler))
            Guard("OnEndDrag", [&] { handler->OnEndDrag(state.Data); });
}
} // namespace

void EventSystem::Queue(Phase phase, Vector2 worldPosition, int pointerId) {
    pointers().Queue.push_back({phase, worldPosition, pointerId, {}});
}

void EventSystem::QueueScroll(Vector2 worldPosition, Vector2 notches) { pointers().Queue.push_back({std::nullopt, worldPosition, 0, notches}); }

void EventSystem::DispatchQueued() {
    CancelHandlersGoneFromView();
    std::vector<QueuedInput> inputs;
    // Input queued by a handler lands in the emptied queue and waits for the next dispatch.
    inputs.swap(pointers().Queue);
    for (const QueuedInput& input : inputs) {
        if (!input.Phase) {
            Scroll(input.Position, input.Notches);
            continue;
        }
        switch (*input.Phase) {
        case Phase::Down: Down(input.Position, input.PointerId); break;
        case Phase::Move: Move(input.Position, input.PointerId); break;
        case Phase::Up: Up(input.Position, input.PointerId); break;
        }
    }
}

Graphic* EventSystem::Raycast(Vector2 worldPosition) {
    auto canvases = Canvas::AllInDrawOrder();
    // Backwards through the draw order, so the canvas drawn last is asked first.
    for (size_t i = canvases.size(); i-- > 0;)
        if (Graphic* hit = RaycastTree(canvases[i]->GetGameObject(), worldPosition)) return hit;
    return nullptr;
}

} // namespace Engine
