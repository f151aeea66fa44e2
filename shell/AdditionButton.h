#pragma once
#include "engine/ui/PointerEvents.h"
#include "engine/tween/Tween.h"
#include "shell/base/BaseController.h"

// Press feedback beside a Button: the button shrinks while held and springs back on release,
// and every click plays the click sound.
class AdditionButton : public BaseController, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    enum class EFFECT_TYPE { NORMAL = 0,
                             NOEFF = 1 };
    static constexpr float PRESSED_SCALE = 0.95f;
    static constexpr float EFFECT_TIME = 0.2f;

    EFFECT_TYPE EffectType = EFFECT_TYPE::NORMAL;

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void EffectOnDown();
    void EffectOnExit();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Engine::Tween _down;
    Engine::Tween _up;
};
