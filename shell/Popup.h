#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "shell/base/BaseController.h"

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

// A modal window: the panel Group pops in over a full-screen backdrop that fades in. Hiding is
// instant. The entrance runs on unscaled time so it plays while the game is paused.
class Popup : public BaseController {
public:
    static constexpr float START_SCALE = 0.7f;

    Engine::Ref<Engine::RectTransform> Group;
    Engine::Ref<Engine::Image> BackgroundBlur;

    virtual void Show();
    virtual void ShowEffect();
    virtual void TweenGroup(float delayTime);
    virtual void Hide();
    void TweenBlurBkg();
    // Has the art of the dialog as it rests once shown made now, while it is hidden, so that the
    // frame that shows it makes none.
    void PrepareArt();

protected:
    void Awake() override;
    virtual void OnLoadComplete() {}
    virtual void OnShowComplete() {}
    // Brings what the dialog shows up to date as Show would, so the art prepared is the art shown.
    virtual void RefreshForShow() {}

    // Taps on `button` (when set) call `handler` on `dialog` for as long as the dialog exists.
    template <typename T> static void Listen(const Engine::Ref<Engine::Button>& button, T& dialog, void (T::*handler)()) {
        if (!button) return;
        Engine::Ref<T> self(&dialog);
        button->AddListener([self, handler] {
            if (self) (self.Get()->*handler)();
        });
    }

    Engine::Color _blurColor;
    float _timeOpen = 0.2f;

private:
    Engine::Routine EnterAtEndOfFrame();
};
