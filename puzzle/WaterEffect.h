#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

// The liquid surface: two copies of a wave strip side by side that scroll sideways without end.
class WaterEffect : public Engine::Component {
public:
    Engine::Ref<Engine::Image> ImageWave1;
    Engine::Ref<Engine::Image> ImageWave2;
    Engine::Ref<Engine::Image> ImageCircle1;
    Engine::Ref<Engine::Image> ImageCircle2;
    Engine::Ref<Engine::Image> ImageCircle3;
    Engine::Ref<Engine::RectTransform> BubbleParrent;
    float Velocity = -100; // canvas units per second

    void SetColor(Engine::Color color);

protected:
    void Start() override;
    void Update() override;

private:
    float _WWave = 0;
};
