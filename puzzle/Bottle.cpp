/*
 * Draws one tube from a stored copy of its layers and animates its lift and fill. SetInfo and
 * OnPoured replace that copy first and the drawing then reads it, so CheckDone or RefreshOutFit
 * must come after them to show the right outline. Layer colours come from the play controller,
 * which has to be set before a filled layer is drawn.
 */
#include "puzzle/Bottle.h"

#include <algorithm>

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
#include "shell/GlassBacking.h"
#include "shell/PrefabController.h"
#include "shell/effects/ZorvyPool.h"

namespace {
int SkinIndex() { return Preference::Instance().DataGame.DefaultTube; }
} // namespace

void Bottle::SetInfo(const Tube& layers) {
    _drawn = layers;
    for (size_t i = 0; i < ImageWaters.size(); ++i) {
        if (!ImageWaters[i]) continue;
        // A fill or drain that was cut short would otherwise leave this layer partly drawn.
        ImageWaters[i]->SetFillAmount(1);
        DrawLayer(i);
    }
    RefreshGlyphs();
}

void Bottle::DrawLayer(size_t slot) {
    Engine::Image& image = *ImageWaters[slot];
    const bool filled = _drawn[slot] != TubeRules::EMPTY;
    image.GetGameObject().SetActive(filled);
    if (filled) image.Color = PlayController->GameColors[static_cast<size_t>(_drawn[slot])];
}

void Bottle::RefreshGlyphs() {
    bool on = ColourSymbols::IsOn();
    for (size_t i = 0; i < ImageGlyphs.size(); ++i) DrawGlyph(i, on);
}

void Bottle::DrawGlyph(size_t slot, bool on) {
    Engine::Image* glyph = ImageGlyphs[slot].Get();
    if (!glyph) return;
    bool shown = on && _drawn[slot] != TubeRules::EMPTY;
    glyph->GetGameObject().SetActive(shown);
    if (shown) glyph->Sprite = ColourSymbols::Sprite(_drawn[slot]);
}

void Bottle::OnPoured(const Tube& layers, int num, float time) {
    _drawn = layers;
    const int size = GetCurrentSize();
    num = std::min(num, size);
    // Layers stack up from slot 0, so the new ones are the top num of size. With size 3, num 2 and
    // time 1.8 the step is 0.9: slot 1 fills from 0 to 0.9 and slot 2 from 0.9 to 1.8.
    const float step = time / static_cast<float>(num);
    for (int k = 0; k < num; ++k) {
        const size_t slot = static_cast<size_t>(size - num + k);
        DrawLayer(slot);
        DrawGlyph(slot, ColourSymbols::IsOn());
        Engine::Image& image = *ImageWaters[slot];
        // Emptied now, not when its tween starts, so a layer waiting out its delay stays
        // invisible.
        image.SetFillAmount(0);
        Engine::Tweens::Fill(image, 1, step).SetEase(Engine::Ease::Linear).SetDelay(step * static_cast<float>(k));
    }
}

void Bottle::CheckDone() {
    const PrefabController& art = *GameController::PrefabController;
    int skin = SkinIndex();
    if (!LooksDone()) {
        ImageOutFit->Sprite = art.BottleSpritesNormal[static_cast<size_t>(skin)];
        return;
    }
    // Each call on a finished tube repeats the effect, sound and vibration; RefreshOutFit picks
    // the same outline without them.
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
    ImageMask->Color = GlassBacking::BY_THEME[static_cast<size_t>(Preference::Instance().DataGame.DefaultTheme)];
    ImageOutFit->Sprite = LooksDone() ? art.BottleSpritesFull[skin] : art.BottleSpritesNormal[skin];
}

void Bottle::SetFocus(bool isFocus, std::function<void()> action) {
    Engine::RectTransform& content = *RectContent;
    Engine::Tweens::Kill(content.GetInstanceId());
    auto lift = Engine::Tweens::LocalMoveY(content, isFocus ? LIFT_HEIGHT : 0, LIFT_SECONDS);
    if (action) lift.OnComplete(std::move(action));
}

Engine::Vector3 Bottle::GetPourPosition() const {
    // The copy pours from the side nearer the middle: a tube at x 20 gets -75, one at x -20 gets
    // 75, and x 0 counts as left.
    return {Transform().LocalPosition().x > 0 ? -75.0f : 75.0f, 160, 0};
}

void Bottle::KillAllTween() {
    // Tweens are filed by the id of what they move, so each needs its own kill. Layer fills run
    // under the image ids and are not ended here.
    Engine::Tweens::Kill(GetInstanceId());
    Engine::Tweens::Kill(Transform().GetInstanceId());
    if (RectContent) Engine::Tweens::Kill(RectContent->GetInstanceId());
}
