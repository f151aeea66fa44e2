#include "shell/AdditionButton.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "shell/AudioController.h"
#include "shell/base/DataResources.h"
#include "shell/GameController.h"

namespace {
const Engine::Button::Listener& ClickSound() {
    static const Engine::Button::Listener play = [] {
        if (AudioController* audio = GameController::AudioController.Get()) audio->PlayOneShot(DATA_RESOURCES::AUDIO::EFFECT_CLICK);
    };
    return play;
}
} // namespace

void AdditionButton::Awake() {
    if (auto* button = GetComponent<Engine::Button>()) button->AddListener(ClickSound());
}

void AdditionButton::OnPointerDown(const Engine::PointerEventData&) {
    if (EffectType != EFFECT_TYPE::NOEFF) EffectOnDown();
}

void AdditionButton::OnPointerUp(const Engine::PointerEventData&) {
    if (EffectType != EFFECT_TYPE::NOEFF) EffectOnExit();
}

// Neither tween stops the other: after a quick tap both run, and the later one, the restore, ends last.
void AdditionButton::EffectOnDown() { _down = Engine::Tweens::Scale(Transform(), PRESSED_SCALE, EFFECT_TIME).SetUnscaled(true); }

void AdditionButton::EffectOnExit() { _up = Engine::Tweens::Scale(Transform(), 1, EFFECT_TIME).SetUnscaled(true); }

// Hidden while held: it comes back at rest, not half pressed.
void AdditionButton::OnDisable() {
    if (EffectType == EFFECT_TYPE::NOEFF) return;
    _down.Kill();
    _up.Kill();
    Transform().LocalScale = {1, 1, 1};
}
