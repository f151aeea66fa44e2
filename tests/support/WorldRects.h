#pragma once
#include <algorithm>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "platform/headless/HeadlessPlatform.h"

// Rectangles in world units, for checks of what covers what on screen (unrotated widgets).
namespace WorldRects {

inline Engine::Rect Of(const Engine::RectTransform& rect) {
    Engine::Rect local = rect.LocalRect();
    Engine::Vector2 low = rect.WorldMatrix().Apply({local.x, local.y});
    Engine::Vector2 high = rect.WorldMatrix().Apply({local.x + local.width, local.y + local.height});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

// The platform's safe area (pixels, origin bottom-left) in world units.
inline Engine::Rect SafeArea(const Engine::HeadlessPlatform& platform) {
    Engine::Rect safe = platform.SafeArea();
    float screenHeight = platform.ScreenSize().y;
    Engine::Vector2 low = Engine::Canvas::ScreenToWorld({safe.x, screenHeight - safe.y});
    Engine::Vector2 high = Engine::Canvas::ScreenToWorld({safe.x + safe.width, screenHeight - safe.y - safe.height});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// A screen shape to check a layout on, with its safe area (pixels, as the platform takes it) if not all of it.
struct ScreenCase {
    const char* Name;
    Engine::Vector2 Screen;
    std::optional<Engine::Rect> Safe;
};

// With a little tolerance for rounding: touching edges do not overlap.
constexpr float SLACK = 1e-4f;
inline bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width - SLACK && b.x < a.x + a.width - SLACK && a.y < b.y + b.height - SLACK && b.y < a.y + a.height - SLACK;
}
inline bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK && inner.x + inner.width <= outer.x + outer.width + SLACK &&
           inner.y + inner.height <= outer.y + outer.height + SLACK;
}

} // namespace WorldRects
