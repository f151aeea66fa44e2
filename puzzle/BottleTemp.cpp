/*
 * Animates the copy that pours: layers drain one after another from the top while the surface wave
 * rides on the topmost drawn layer. OnPour starts the fill tweens, LateUpdate turns the liquid
 * back to level and moves the wave by the current fill, and FinishPour completes whatever still
 * runs. The stored layers stay unchanged during a drain, so the wave keeps to the same slot until
 * the next SetInfo.
 */
#include "puzzle/BottleTemp.h"

#include <array>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "puzzle/TubeTemplate.h"
#include "puzzle/WaterEffect.h"
#include "shell/AudioController.h"
#include "shell/base/DataResources.h"
#include "shell/GameController.h"

namespace {
// Per layer count 1..4: how far the surface travels per drained fraction, and the fill a
// draining layer ends at; both fit the tube art.
constexpr std::array<float, 4> SURFACE_TRAVEL{-480, 320, 260, 200};
constexpr std::array<float, 4> DRAINED_FILL{0, 0.9f, 0.65f, 0.6f};
} // namespace

void BottleTemp::SetInfo(const Tube& layers) {
    Bottle::SetInfo(layers);
    UpdateWavePos();
    // An empty tube has no top layer to take a colour from, so the wave keeps its last one.
    if (GetCurrentSize() >= 1) WaterEffect->SetColor(ImageWaters[static_cast<size_t>(GetCurrentSize() - 1)]->Color);
}

void BottleTemp::KillAllTween() {
    Bottle::KillAllTween();
    if (WaterLine) Engine::Tweens::Kill(WaterLine->GetInstanceId());
    if (WaterLine) Engine::Tweens::Kill(WaterLine->Transform().GetInstanceId());
}

void BottleTemp::LateUpdate() {
    for (auto& image : ImageWaters)
        if (image) image->Transform().SetWorldRotationZ(0);
    // The layers stay level, but their symbols turn with the tube and stay in the middle of
    // their slots.
    const float tilt = RectContent ? RectContent->WorldRotationZ() : 0;
    const float radians = tilt * Engine::Mathf::Deg2Rad;
    const Engine::Vector2 offset = TubeTemplate::GLYPH_OFFSET;
    for (auto& glyph : ImageGlyphs) {
        if (!glyph) continue;
        Engine::RectTransform& rect = glyph->Transform();
        // Turns the offset by the tilt with the standard rotation: at 90 degrees (x, y) becomes
        // (-y, x).
        rect.AnchoredPosition = {offset.x * std::cos(radians) - offset.y * std::sin(radians),
                                 offset.x * std::sin(radians) + offset.y * std::cos(radians)};
        rect.SetWorldRotationZ(tilt);
    }
    if (WaterLine) WaterLine->Transform().SetWorldRotationZ(0);
    if (WaterEffect) WaterEffect->Transform().SetWorldRotationZ(0);
    UpdateWavePos();
}

void BottleTemp::UpdateWavePos() {
    int size = GetCurrentSize();
    if (size == 0) return;
    const Engine::Image& top = *ImageWaters[static_cast<size_t>(size - 1)];
    float travel = SURFACE_TRAVEL[static_cast<size_t>(size - 1)];
    // With three layers and the top one half full, the wave sits 260 * 0.5 = 130 below that
    // layer's position. The negative travel for a single layer moves it up instead, by 240 at
    // half.
    float y = top.Transform().LocalPosition().y - travel * (1 - top.FillAmount);
    WaterEffect->Transform().SetLocalPosition({0, y, 0});
}

void BottleTemp::FinishPour() {
    for (auto& image : ImageWaters)
        if (image) Engine::Tweens::Kill(image->GetInstanceId(), true);
}

void BottleTemp::OnPour(float time, int num) {
    GameController::AudioController->PlayOneShot(DATA_RESOURCES::AUDIO::EFFECT_WATER);
    if (num < 1) return;
    float step = time / static_cast<float>(num);
    int size = GetCurrentSize();
    if (size < 1) return;
    WaterLine->Color = ImageWaters[static_cast<size_t>(size - 1)]->Color;
    float drained = DRAINED_FILL[static_cast<size_t>(size - 1)];
    Engine::Ref<BottleTemp> self(this);
    // With size 4, num 2 and time 1.6, slot 3 drains from 0 to 0.8 and slot 2 from 0.8 to 1.6,
    // both down to 0.6, as the end fill follows the starting size.
    for (int i = 0; i < num && size - 1 - i >= 0; ++i) {
        Engine::Image& image = *ImageWaters[static_cast<size_t>(size - 1 - i)];
        auto drain = Engine::Tweens::Fill(image, drained, step)
                         .SetEase(Engine::Ease::Linear)
                         .SetDelay(step * static_cast<float>(i))
                         .OnStart([self] {
                             if (!self) return;
                             self->WaterEffect->GetGameObject().SetActive(true);
                             self->UpdateWavePos();
                         });
        if (i == num - 1)
            drain.OnComplete([self] {
                if (!self) return;
                GameController::AudioController->StopSound();
                self->WaterEffect->GetGameObject().SetActive(false);
            });
    }
}
