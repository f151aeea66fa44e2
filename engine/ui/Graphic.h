#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class Material { Normal,
                      GrayScale };

// Something drawn: images and texts. Only graphics with RaycastTarget take pointer hits.
class Graphic : public Component {
public:
    Engine::Color Color = Engine::Color::White();
    Engine::Material Material = Engine::Material::Normal;
    bool RaycastTarget = true;
    // Multiplied into Color when drawn; buttons use it for their pressed and disabled looks.
    Engine::Color StateTint = Engine::Color::White();
};

} // namespace Engine
