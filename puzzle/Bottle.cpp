#include "puzzle/Bottle.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "puzzle/colours/ColourSymbols.h"
#include "puzzle/PlayController.h"
#include "puzzle/progress/Preference.h"
#include "shell/AudioController.h"
#include "shell/base/DataResources.h"
#include "shell/GameController.h"
#include "shell/PrefabController.h"
#include "shell/effects/ZorvyPool.h"

namespace {
int SkinIndex() { return Preference::Instance().DataGame.DefaultTube; }
} // namespace

void Bottle::SetInfo(const Tube& waterIds) {
    WaterIds = waterIds;
    for (size_t i = 0; i < ImageWaters.size(); ++i) {
        Engine::Image* image = ImageWaters[i].Get();
        if (!image) continue;
        image->SetFillAmount(1);
        if (WaterIds[i] == TubeRules::EMPTY) {
            image->GetGameObject().SetActive(false);
        } else {
            image->GetGameObject().SetActive(true);
            image->Color = PlayController->GameColors[static_cast<size_t>(WaterIds[i])];
        }
    }
    RefreshGlyphs();
}

void Bottle::RefreshGlyphs() {
    bool on = ColourSymbols::IsOn();
    for (size_t i = 0; i < ImageGlyphs.size(); ++i) DrawGlyph(i, on);
}

void Bottle::DrawGlyph(size_t slot, bool on) {
    Engine::Image* glyph = ImageGlyphs[slot].Get();
    if (!glyph) return;
    bool shown = on && WaterIds[slot] != TubeRules::EMPTY;
    glyph->GetGameObject().SetActive(shown);
    if (shown) glyph->Sprite = ColourSymbols::Sprite(WaterIds[slot]);
}

void Bottle::OnPoured(int32_t idColor, int num, float time) {
    float step = time / static_cast<float>(num);
    for (int k = 0; k < num; ++k) {
        int slot = GetCurrentSize();
        if (slot >= TubeRules::CAPACITY) return;
        WaterIds[static_cast<size_t>(slot)] = idColor;
        Engine::Image& image = *ImageWaters[static_cast<size_t>(slot)];
        image.GetGameObject().SetActive(true);
        image.Color = PlayController->GameColors[static_cast<size_t>(idColor)];
        image.SetFillAmount(0);
        DrawGlyph(static_cast<size_t>(slot), ColourSymbols::IsOn());
        Engine::Tweens::Fill(image, 1, step).SetEase(Engine::Ease::Linear).SetDelay(step * static_cast<float>(k));
    }
}

void Bottle::OnPourSuccess(int num) {
    for (int i = 0; i < num && GetCurrentSize() > 0; ++i) WaterIds[static_cast<size_t>(GetCurrentSize() - 1)] = TubeRules::EMPTY;
    SetInfo(WaterIds);
}

void Bottle::CheckDone() {
    const PrefabController& art = *GameController::PrefabController;
    int skin = SkinIndex();
    if (!IsDone()) {
        ImageOutFit->Sprite = art.BottleSpritesNormal[static_cast<size_t>(skin)];
        return;
    }
    ImageOutFit->Sprite = art.BottleSpritesFull[static_cast<size_t>(skin)];
    Engine::GameObject& parent = PlayController->GetGameObject();
    if (Engine::GameObject* effect = ZorvyPool::Spawn(PlayController->CompleteEffect, &parent))
        effect->Transform().SetWorldPosition(Transform().WorldPosition());
    GameController::AudioController->PlayOneShot(DATA_RESOURCES::AUDIO::EFFECT_TING);
    GameController::AudioController->PlayVibrate();
}

void Bottle::RefreshOutFit() {
    const PrefabController& art = *GameController::PrefabController;
    size_t skin = static_cast<size_t>(SkinIndex());
    ImageMask->Sprite = art.BottleSpritesMask[skin];
    ImageOutFit->Sprite = IsDone() ? art.BottleSpritesFull[skin] : art.BottleSpritesNormal[skin];
}

void Bottle::SetFocus(bool isFocus, std::function<void()> action) {
    Engine::RectTransform& content = *RectContent;
    Engine::Tweens::Kill(content.GetInstanceId());
    auto lift = Engine::Tweens::LocalMoveY(content, isFocus ? LIFT_HEIGHT : 0, LIFT_SECONDS);
    if (action) lift.OnComplete(std::move(action));
}

Engine::Vector3 Bottle::GetPourPosition() const {
    return {Transform().LocalPosition().x > 0 ? -75.0f : 75.0f, 160, 0};
}

void Bottle::KillAllTween() {
    Engine::Tweens::Kill(GetInstanceId());
    Engine::Tweens::Kill(Transform().GetInstanceId());
    if (RectContent) Engine::Tweens::Kill(RectContent->GetInstanceId());
}
