#pragma once
#include "engine/core/Math.h"

namespace Engine {
class GameObject;
}
class Bottle;

// The widgets of a tube, fitted to the tube art (160 x 440 units). The tube's pivot is at the top
// of its fourth layer slot, near the mouth, so a tilted tube turns about where it pours from.
namespace TubeTemplate {
constexpr float WIDTH = 160;
constexpr float HEIGHT = 440;
constexpr float PIVOT_Y = 340.0f / 440.0f;
constexpr float LAYER_HEIGHT = 80;
// A layer's colour symbol sits this far from the layer's pivot, the top edge of its slot.
constexpr Engine::Vector2 GLYPH_OFFSET{0, -LAYER_HEIGHT / 2};
// A resting tube's layers just cover the cavity; the copy's are wide bands clipped to it, so they
// still fill it while kept level in the tilted tube.
constexpr float LAYER_WIDTH = 120;
constexpr float COPY_LAYER_WIDTH = 800;

// Builds the content (mask, four layers, outline) under `tubeObject` and wires `bottle` to it.
// The copy also gets the liquid surface; its widgets take no taps.
void BuildContent(Engine::GameObject& tubeObject, Bottle& bottle, bool isCopy);
} // namespace TubeTemplate
