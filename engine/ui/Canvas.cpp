/*
 * Fits canvases to the screen and converts between screen pixels and world units. PixelsPerUnit
 * picks the scale, and Refresh derives the canvas size and world scale from it. The results are
 * stored, so Refresh must run again after the screen size changes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

float Canvas::PixelsPerUnit() const {
    Vector2 screen = Platform::Current().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return 1;
    float match = MatchWidthOrHeight;
    // A 1080 x 2400 screen has ratio 0.45, below the reference 0.5625, so width is matched and the
    // canvas becomes 1080 x 2400 units.
    if (match < 0) match = screen.x / screen.y > REFERENCE_RESOLUTION.x / REFERENCE_RESOLUTION.y ? 1.0f : 0.0f;
    match = Mathf::Clamp01(match);
    float logWidth = std::log2(screen.x / REFERENCE_RESOLUTION.x);
    float logHeight = std::log2(screen.y / REFERENCE_RESOLUTION.y);
    // Blending logarithms makes doubling and halving cancel out: width ratio 2 and height ratio
    // 0.5 at match 0.5 give 1, where a plain average gives 1.25.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, match));
}

void Canvas::Refresh() {
    Vector2 screen = Platform::Current().ScreenSize();
    float scale = PixelsPerUnit();
    RectTransform& rect = Transform();
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.5f, 0.5f};
    rect.AnchoredPosition = {0, 0};
    rect.SizeDelta = {screen.x / scale, screen.y / scale};
    float worldScale = rect.SizeDelta.y > 0 ? WORLD_HEIGHT / rect.SizeDelta.y : 1;
    rect.LocalScale = {worldScale, worldScale, 1};
}

std::vector<Canvas*> Canvas::AllInDrawOrder() {
    std::vector<Canvas*> canvases;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->Roots())
            if (root->ActiveInHierarchy() && !root->IsDestroyRequested())
                if (Canvas* canvas = root->GetComponent<Canvas>(); canvas && canvas->Enabled()) canvases.push_back(canvas);
    // Stable, so canvases with equal SortingOrder keep their scene and root order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->SortingOrder < b->SortingOrder; });
    return canvases;
}

void Canvas::RefreshAll() {
    for (Canvas* canvas : AllInDrawOrder()) canvas->Refresh();
}

Vector2 Canvas::ScreenToWorld(Vector2 pixels) {
    Vector2 screen = Platform::Current().ScreenSize();
    float unitsPerPixel = WORLD_HEIGHT / std::max(1.0f, screen.y);
    // Flips y: on a 1080 x 1920 screen, pixel (540, 0) maps to (0, 5), the top centre.
    return {(pixels.x - screen.x / 2) * unitsPerPixel, (screen.y / 2 - pixels.y) * unitsPerPixel};
}

Vector2 Canvas::WorldToScreen(Vector2 world) {
    Vector2 screen = Platform::Current().ScreenSize();
    float pixelsPerUnit = std::max(1.0f, screen.y) / WORLD_HEIGHT;
    return {screen.x / 2 + world.x * pixelsPerUnit, screen.y / 2 - world.y * pixelsPerUnit};
}

} // namespace Engine
