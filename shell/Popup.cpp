/*
 * Runs a window's entrance in two steps: Show sets the starting state at once, and a coroutine
 * starts the tweens at the end of the frame. The colour stored in Awake is what each fade returns
 * to.
 */
#include "shell/Popup.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void Popup::Awake() {
    // The template's backdrop colour is the target of every fade-in.
    if (BackgroundBlur) _blurColor = BackgroundBlur->Color;
}

void Popup::Show() {
    Engine::GameObject& object = GetGameObject();
    object.SetAsLastSibling();
    object.SetActive(true);
    if (BackgroundBlur) BackgroundBlur->Color = _blurColor.WithAlpha(0);
    if (Group) Group->LocalScale = {START_SCALE, START_SCALE, START_SCALE};
    StartCoroutine(EnterAtEndOfFrame());
}

Engine::Routine Popup::EnterAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    ShowEffect();
    OnLoadComplete();
}

void Popup::ShowEffect() {
    TweenBlurBkg();
    TweenGroup(0);
}

// OnShowComplete hangs on this fade, so a popup without a backdrop does not get the call.
void Popup::TweenBlurBkg() {
    if (!BackgroundBlur) return;
    // A tween left from an earlier Show would work against the new one on the same colour.
    Engine::Tweens::Kill(BackgroundBlur->GetInstanceId(), false);
    Engine::Ref<Popup> self(this);
    Engine::Tweens::Fade(*BackgroundBlur, _blurColor.a, _timeOpen).SetUnscaled(true).OnComplete([self] {
        if (self) self->OnShowComplete();
    });
}

void Popup::TweenGroup(float delayTime) {
    if (!Group) return;
    Engine::Tweens::Kill(Group->GetInstanceId(), false);
    Group->LocalScale = {START_SCALE, START_SCALE, START_SCALE};
    Engine::Ref<Engine::RectTransform> group = Group;
    Engine::Tweens::Scale(*Group, 1, _timeOpen)
        .SetEase(Engine::Ease::OutBack)
        .SetUnscaled(true)
        .SetDelay(delayTime)
        .OnStart([group] {
            // A panel built inactive, as PopupFrame does it, first appears here, after the delay.
            if (group) group->GetGameObject().SetActive(true);
        });
}

void Popup::Hide() { GetGameObject().SetActive(false); }
