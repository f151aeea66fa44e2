#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

// Clips the children of its object to the shape of the image on the same object. When the shape
// is convex and known, ClipShape gives it as a polygon in the rectangle's normalised coordinates
// (0,0 bottom-left, 1,1 top-right, counter-clockwise), which renderers clip with exactly.
class Mask : public Component {
public:
    bool ShowMaskGraphic = false;
    std::vector<Vector2> ClipShape;
};

} // namespace Engine
