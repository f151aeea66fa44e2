#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

// The root of a drawn tree. Its rectangle is the visible screen in canvas units: the whole
// 1080 x 1920 reference stays visible and the other axis extends with the screen's shape.
// World space is the camera's: 10 units tall, centred on the origin, so a canvas is scaled by
// 10 / its height.
class Canvas : public Component {
public:
    static constexpr Vector2 REFERENCE_RESOLUTION{1080, 1920};
    static constexpr float WORLD_HEIGHT = 10;

    int SortingOrder = 0;
    // 0 matches width, 1 matches height; below 0 picks width on tall screens and height on wide ones.
    float MatchWidthOrHeight = -1;

    void Refresh();              // follow the screen's size
    float PixelsPerUnit() const; // screen pixels per canvas unit

    static std::vector<Canvas*> AllInDrawOrder(); // bottom first
    static Vector2 ScreenToWorld(Vector2 pixels); // pixels: origin top-left, y down
    static Vector2 WorldToScreen(Vector2 world);
    static void RefreshAll();

protected:
    void Awake() override { Refresh(); }
};

} // namespace Engine
