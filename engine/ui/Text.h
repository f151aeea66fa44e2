#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAlign { Left,
                       Center,
                       Right };

// A single- or multi-line label. The renderer wraps at the rectangle's width and centres vertically.
class Text : public Graphic {
public:
    std::string Content;
    float FontSize = 48; // canvas units
    TextAlign Align = TextAlign::Center;
    bool Bold = false;
    // Drawn under the text, offset in canvas units; a clear colour draws none.
    Engine::Color ShadowColor = Engine::Color::Clear();
    Vector2 ShadowOffset{4, -5};

    Text() { RaycastTarget = false; }
};

} // namespace Engine
