/*
 * Opens and hides a dialog and gets its art ready ahead of time. Show resets the look and
 * activates the object, then a coroutine waits for the end of the frame, starts the backdrop fade
 * and the group's pop, and calls OnLoadComplete. OnShowComplete follows when the fade ends.
 * PrepareArt borrows the same backdrop and group for a moment and puts their look back.
 */
#include "shell/Popup.h"

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "shell/helpers/DialogScaler.h"

void Popup::Awake() {
    // The template's backdrop colour is the target of every fade-in.
    if (BackgroundBlur) _blurColor = BackgroundBlur->Color;
}

void Popup::Show() {
    Engine::GameObject& object = GetGameObject();
    object.SetAsLastSibling();
    object.SetActive(true);
    // Reset before the wait, so the dialog is not seen at full size before its pop.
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

void Popup::TweenBlurBkg() {
    if (!BackgroundBlur) return;
    // A fade left from an earlier opening would compete for the same colour.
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
    // A delayed start can come after the group is gone, so the callback tests its own Ref.
    Engine::Ref<Engine::RectTransform> group = Group;
    Engine::Tweens::Scale(*Group, 1, _timeOpen)
        .SetEase(Engine::Ease::OutBack)
        .SetUnscaled(true)
        .SetDelay(delayTime)
        .OnStart([group] {
            if (group) group->GetGameObject().SetActive(true);
        });
}

void Popup::Hide() { GetGameObject().SetActive(false); }

void Popup::PrepareArt() {
    if (!Engine::Platform::IsInstalled()) return;
    RefreshForShow();
    // The scale, backdrop colour and group's active state are saved here and restored at the end.
    const auto scale = Group ? Group->LocalScale : Engine::Vector3{};
    const Engine::Color backdrop = BackgroundBlur ? BackgroundBlur->Color : Engine::Color{};
    // Fitted before drawing, so the art is made for the size the dialog will have on screen.
    if (auto* scaler = GetGameObject().GetComponent<DialogScaler>()) scaler->Fit();
    // The colour may still be transparent or part way through a fade, so the full one is used.
    if (BackgroundBlur) BackgroundBlur->Color = _blurColor;
    const bool groupShown = Group && Group->GetGameObject().ActiveSelf(); // a template may leave it to the pop
    if (Group) Group->GetGameObject().SetActive(true);
    // The pop's other sizes borrow from these two, the size it starts at and the one it rests at.
    for (float size : {START_SCALE, 1.0f}) {
        if (Group) Group->LocalScale = {size, size, size};
        Engine::Platform::Current().PrepareToDraw(GetGameObject());
    }
    if (Group) {
        Group->LocalScale = scale;
        Group->GetGameObject().SetActive(groupShown);
    }
    if (BackgroundBlur) BackgroundBlur->Color = backdrop;
}
