/*
 * Works out which part of an object can be tapped, by geometry first and then by a hit test. Both
 * rectangles become screen boxes, their overlap is taken, and its centre goes back to world space
 * for the raycast.
 */
#include "shell/dialogs/TappableArea.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace {
struct Box {
    float left, top, right, bottom;
};

// The screen box around the rectangle's four corners.
Box OnScreen(const Engine::RectTransform& rect) {
    const Engine::Rect local = rect.LocalRect();
    const Engine::Affine2 world = rect.WorldMatrix();
    // Starts inside out, so the first corner replaces all four edges.
    Box box{1e30f, 1e30f, -1e30f, -1e30f};
    // All four corners are needed because a rotated rectangle may have its extremes at any of
    // them.
    for (const Engine::Vector2 corner : {Engine::Vector2{local.x, local.y}, Engine::Vector2{local.x + local.width, local.y},
                                         Engine::Vector2{local.x, local.y + local.height},
                                         Engine::Vector2{local.x + local.width, local.y + local.height}}) {
        const Engine::Vector2 pixel = Engine::Canvas::WorldToScreen(world.Apply(corner));
        box = {std::min(box.left, pixel.x), std::min(box.top, pixel.y), std::max(box.right, pixel.x), std::max(box.bottom, pixel.y)};
    }
    return box;
}

// The object counts as within itself, and a hit on a child, such as a button's label, counts for
// the button.
bool Within(const Engine::GameObject* object, const Engine::GameObject& ancestor) {
    for (; object; object = object->Parent())
        if (object == &ancestor) return true;
    return false;
}
} // namespace

std::optional<FileExchange::ScreenRect> TappableArea(const Engine::GameObject& object, const Engine::RectTransform& view) {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    const Box own = OnScreen(object.Transform()), clip = OnScreen(view);
    // An own span of 100 to 300 clipped to 0 to 200 leaves 100 to 200; clipped to 0 to 80 it gives
    // right < left, which means no overlap.
    const Box shown{std::max(own.left, clip.left), std::max(own.top, clip.top), std::min(own.right, clip.right),
                    std::min(own.bottom, clip.bottom)};
    if (shown.right <= shown.left || shown.bottom <= shown.top) return std::nullopt;
    // The centre of the visible part, not of the whole object, which may itself be clipped away.
    const Engine::Vector2 centre{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
    const Engine::Graphic* hit = Engine::EventSystem::Raycast(Engine::Canvas::ScreenToWorld(centre));
    if (!hit || !Within(&hit->GetGameObject(), object)) return std::nullopt;
    return FileExchange::ScreenRect{shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top};
}
