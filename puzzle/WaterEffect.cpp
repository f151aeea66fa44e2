/*
 * Scrolls two wave strips sideways and moves each one behind the other once it has left on the
 * left. Start must run before the first Update, because it measures the strip width that the wrap
 * test uses. Velocity has to stay negative, as only leftward movement is wrapped.
 */
#include "puzzle/WaterEffect.h"

#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

void WaterEffect::SetColor(Engine::Color color) {
    ImageWave1->Color = color;
    ImageWave2->Color = color;
}

void WaterEffect::Start() {
    Engine::RectTransform& wave1 = ImageWave1->Transform();
    Engine::RectTransform& wave2 = ImageWave2->Transform();
    _WWave = wave1.Size().x;
    float y = wave1.LocalPosition().y;
    wave1.SetLocalPosition({0, y, 0});
    // One unit of overlap, so the seam never shows.
    wave2.SetLocalPosition({_WWave - 1, y, 0});
}

void WaterEffect::Update() {
    Engine::RectTransform& wave1 = ImageWave1->Transform();
    Engine::RectTransform& wave2 = ImageWave2->Transform();
    Engine::Vector3 step{Velocity * Engine::Time::DeltaTime(), 0, 0};
    wave1.SetLocalPosition(wave1.LocalPosition() + step);
    wave2.SetLocalPosition(wave2.LocalPosition() + step);
    float y = wave1.LocalPosition().y;
    // With width 600 the strips start at 0 and 599. When the first reaches -600 the second is at
    // -1, so the first goes to 598 and the one-unit overlap is kept.
    if (wave1.LocalPosition().x <= -_WWave) wave1.SetLocalPosition({wave2.LocalPosition().x + _WWave - 1, y, 0});
    if (wave2.LocalPosition().x <= -_WWave) wave2.SetLocalPosition({wave1.LocalPosition().x + _WWave - 1, y, 0});
}
