/*
 * Turns queued pointer samples into press, drag, release and click callbacks on components. Queue
 * only stores a sample; DispatchQueued later passes each one to Down, Move or Up in order of
 * arrival. Down raycasts once and remembers the handlers it found under the pointer's id, so later
 * moves and the release go to the components chosen at the press, not to whatever is then under
 * the pointer. The queue and the open presses are shared by the whole process until Reset drops
 * them.
 */
#include "engine/input/EventSystem.h"

#include <cmath>
#include <map>

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace Engine {
namespace {
struct QueuedInput {
    EventSystem::Phase Phase;
    Vector2 Position;
    int PointerId;
};
// One open press. The handlers are held as Ref because their objects may be destroyed before the
// pointer is released.
struct PointerState {
    Ref<Component> DownHandler;
    Ref<Component> ClickHandler;
    Ref<Component> DragHandler;
    PointerEventData Data;
    bool EligibleForClick = false;
};
std::vector<QueuedInput> queue;
std::map<int, PointerState> pressed;

bool Contains(const GameObject& object, Vector2 world) {
    // Testing in local space lets the plain rectangle check work for objects that are moved,
    // scaled or rotated.
    Vector2 local = object.Transform().WorldMatrix().Inverse().Apply(world);
    return object.Transform().LocalRect().Contains(local);
}

Graphic* RaycastTree(GameObject& object, Vector2 world) {
    if (!object.ActiveSelf() || object.IsDestroyRequested()) return nullptr;
    // A point outside a mask's rectangle skips all of its children. Without a mask, children can
    // be hit even where they stick out of their parent.
    bool masked = object.GetComponent<Mask>() != nullptr;
    if (!masked || Contains(object, world)) {
        // Goes from the last child to the first, and through children before the object's own
        // graphics, so the first hit found is the topmost.
        for (size_t i = object.ChildCount(); i-- > 0;)
            if (Graphic* hit = RaycastTree(*object.Child(i), world)) return hit;
    }
    for (auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->RaycastTarget && graphic->Enabled() && Contains(object, world)) return graphic;
    }
    return nullptr;
}

// The nearest object, from the hit graphic up, with an enabled component handling T.
template <typename T> Component* FindHandler(Graphic* hit) {
    for (GameObject* object = hit ? &hit->GetGameObject() : nullptr; object; object = object->Parent())
        for (auto& component : object->Components())
            if (dynamic_cast<T*>(component.get()) && component->IsActiveAndEnabled()) return component.get();
    return nullptr;
}

// Checked at each delivery, since the component may have been destroyed or disabled after the
// press. It also yields null when the component does not implement T.
template <typename T> T* As(const Ref<Component>& ref) {
    Component* component = ref.Get();
    return component && component->IsActiveAndEnabled() ? dynamic_cast<T*>(component) : nullptr;
}

float WorldPerCanvasUnit() {
    auto canvases = Canvas::AllInDrawOrder();
    // The last canvas in draw order supplies the scale; with no canvas, a world unit counts as a
    // canvas unit.
    return canvases.empty() ? 1.0f : canvases.back()->Transform().LocalScale.x;
}

void Down(Vector2 position, int pointerId) {
    PointerState state;
    state.Data.PointerId = pointerId;
    state.Data.Position = state.Data.PressPosition = position;
    Graphic* hit = EventSystem::Raycast(position);
    state.DownHandler = FindHandler<IPointerDownHandler>(hit);
    state.ClickHandler = FindHandler<IPointerClickHandler>(hit);
    state.DragHandler = FindHandler<IDragHandler>(hit);
    state.EligibleForClick = true;
    // Replaces any press still open under this id. The callback below works on the local copy, so
    // it does not depend on the map entry.
    pressed[pointerId] = state;
    if (auto* handler = As<IPointerDownHandler>(state.DownHandler))
        Lifecycle::Guard("OnPointerDown", [&] { handler->OnPointerDown(state.Data); });
}

void Move(Vector2 position, int pointerId) {
    auto found = pressed.find(pointerId);
    // Movement without an open press, such as a hovering mouse, is ignored.
    if (found == pressed.end()) return;
    PointerState& state = found->second;
    state.Data.Delta = position - state.Data.Position;
    state.Data.Position = position;
    if (!state.Data.Dragging) {
        Vector2 moved = position - state.Data.PressPosition;
        // World distance is divided by the canvas scale: at a scale of 0.01, a move of 0.25 is 25
        // canvas units and passes the threshold of 20.
        float distance = std::sqrt(moved.x * moved.x + moved.y * moved.y) / WorldPerCanvasUnit();
        if (distance < EventSystem::DRAG_THRESHOLD) return;
        // Crossing the threshold cancels the click even if nothing handles drags, and moving back
        // does not restore it.
        state.EligibleForClick = false;
        auto* handler = As<IDragHandler>(state.DragHandler);
        if (!handler) return;
        state.Data.Dragging = true;
        PointerEventData data = state.Data;
        Lifecycle::Guard("OnBeginDrag", [&] { handler->OnBeginDrag(data); });
    }
    // The move that starts a drag falls through to here, so OnBeginDrag is followed at once by a
    // first OnDrag.
    if (auto* handler = As<IDragHandler>(state.DragHandler)) {
        PointerEventData data = state.Data;
        Lifecycle::Guard("OnDrag", [&] { handler->OnDrag(data); });
    }
}

void Up(Vector2 position, int pointerId) {
    auto found = pressed.find(pointerId);
    if (found == pressed.end()) return;
    // Copied out and erased before the callbacks, so a handler that calls Reset cannot invalidate
    // the data used below.
    PointerState state = found->second;
    pressed.erase(found);
    state.Data.Delta = position - state.Data.Position;
    state.Data.Position = position;
    // The release goes to the component that took the press, provided that it handles releases
    // too.
    if (auto* handler = As<IPointerUpHandler>(state.DownHandler))
        Lifecycle::Guard("OnPointerUp", [&] { handler->OnPointerUp(state.Data); });
    if (state.EligibleForClick) {
        // Raycasts again at the release point. Press and release must lead to the same click
        // handler but not to the same graphic, so two graphics under one button still make a
        // click.
        Component* clickAtRelease = FindHandler<IPointerClickHandler>(EventSystem::Raycast(position));
        if (auto* handler = As<IPointerClickHandler>(state.ClickHandler); handler && clickAtRelease == state.ClickHandler.Get())
            Lifecycle::Guard("OnPointerClick", [&] { handler->OnPointerClick(state.Data); });
    }
    if (state.Data.Dragging)
        if (auto* handler = As<IDragHandler>(state.DragHandler))
            Lifecycle::Guard("OnEndDrag", [&] { handler->OnEndDrag(state.Data); });
}
} // namespace

void EventSystem::Queue(Phase phase, Vector2 worldPosition, int pointerId) {
    queue.push_back({phase, worldPosition, pointerId});
}

void EventSystem::DispatchQueued() {
    std::vector<QueuedInput> inputs;
    // Emptying the queue first means that input queued by a handler waits for the next dispatch.
    inputs.swap(queue);
    for (const QueuedInput& input : inputs) {
        switch (input.Phase) {
        case Phase::Down: Down(input.Position, input.PointerId); break;
        case Phase::Move: Move(input.Position, input.PointerId); break;
        case Phase::Up: Up(input.Position, input.PointerId); break;
        }
    }
}

Graphic* EventSystem::Raycast(Vector2 worldPosition) {
    auto canvases = Canvas::AllInDrawOrder();
    for (size_t i = canvases.size(); i-- > 0;)
        if (Graphic* hit = RaycastTree(canvases[i]->GetGameObject(), worldPosition)) return hit;
    return nullptr;
}

void EventSystem::Reset() {
    queue.clear();
    pressed.clear();
}

} // namespace Engine
