#pragma once
#include <vector>

#include "engine/ui/PointerEvents.h"

namespace Engine {

class Graphic;

// Turns raw pointer input into widget events through the hit test. The platform queues input at
// any time; the runtime dispatches the queue once per frame, in its input step.
class EventSystem {
public:
    enum class Phase { Down,
                       Move,
                       Up };
    static void Queue(Phase phase, Vector2 worldPosition, int pointerId = 0);
    // A mouse wheel turned `notches` (y > 0 away from the user) with the pointer at this point.
    static void QueueScroll(Vector2 worldPosition, Vector2 notches);
    static void DispatchQueued();

    // The topmost graphic that takes hits at this point, or null.
    static Graphic* Raycast(Vector2 worldPosition);
    // Drag distance, in canvas units, beyond which a press becomes a drag and no longer clicks.
    static constexpr float DRAG_THRESHOLD = 20.0f;
};

} // namespace Engine
