#pragma once
#include <string>

#include "engine/core/Math.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace Engine

// The pieces every code-built template is made of: a child with its rectangle, then what is
// drawn on it. Positions and sizes are in the parent's local units.
namespace Engine::TemplateBuilder {

// A child `size` big whose centre sits `position` away from `anchor`, a point of the parent's
// rectangle (0,0 its bottom-left corner, 1,1 its top-right one).
GameObject* Child(const std::string& name, GameObject& parent, Vector2 size, Vector2 position = {0, 0},
                  Vector2 anchor = {0.5f, 0.5f});
// A child that covers its parent and follows its size.
GameObject* Stretched(const std::string& name, GameObject& parent);
// A child `height` tall across the parent's width less `inset` on either side, which follows the
// parent's width. Its centre sits `y` from the line at `anchorY` of the parent's height (0 bottom, 1 top).
GameObject* Strip(const std::string& name, GameObject& parent, float anchorY, float height, float y = 0, float inset = 0);

// An empty `sprite` draws a plain rectangle of `color` (or waits for a sprite set later).
Image* AddImage(GameObject& object, const std::string& sprite, Color color = Color::White());

struct TextStyle {
    float FontSize = 48;
    bool Bold = false;
    Engine::Color Color = Engine::Color::White();
};
Text* AddText(GameObject& object, const std::string& content, const TextStyle& style);

// The button's face (an image as AddImage draws it), then the button, which tints that face
// while pressed or disabled.
Button* AddButton(GameObject& object, const std::string& sprite, Color color = Color::White());

} // namespace Engine::TemplateBuilder
