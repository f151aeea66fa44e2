#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "shell/Popup.h"

namespace Engine {
class Text;
}

// The sound and vibration switches. Flipping one changes the live progress record only; it is
// saved with the next pause or quit.
class DialogSetting : public Popup {
public:
    static inline const std::string TEXT_ON = "ON";
    static inline const std::string TEXT_OFF = "OFF";

    Engine::Ref<Engine::Button> ButtonClose;
    Engine::Ref<Engine::Button> ButtonSound;
    Engine::Ref<Engine::Button> ButtonVibrate;
    Engine::Ref<Engine::Text> TextOnOffSound;
    Engine::Ref<Engine::Text> TextOnOffVibrate;
    Engine::SpritePtr OnSprite;
    Engine::SpritePtr OffSprite;

    void Show() override;

protected:
    void Start() override;

private:
    void ToggleSound();
    void ToggleVibrate();
    void RefreshSound();
    void RefreshVibrate();
    void RefreshSwitch(const Engine::Ref<Engine::Button>& button, const Engine::Ref<Engine::Text>& text, bool on) const;
};
