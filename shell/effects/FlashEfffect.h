#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

// Sweeps a shine (Flash) across an image (Image), over and over, with a pause before each pass.
class FlashEfffect : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Image> Flash;
    float time = 1.5f;      // seconds per sweep
    float timeDelay = 1.5f; // seconds before each sweep

    void StartFlashEffect(Engine::Image& image);

protected:
    void Start() override;
};
