#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "shell/Popup.h"

namespace Engine {
class Text;
}

// The sound and vibration switches, and the colour symbols. Flipping sound or vibration changes
// the live progress record only, saved with the next pause or quit; the colour symbols have their
// own store key and redraw the board at once.
class DialogSetting : public Popup {
public:
    static inline const std::string TEXT_ON = "ON";
    static inline const std::string TEXT_OFF = "OFF";
    // Runs when the colour symbols are switched. The board lives above the dialogs, so the game's
    // root sets it to redraw the tubes.
    static inline std::function<void()> SymbolsSwitched;

    Engine::Ref<Engine::Button> ButtonClose;
    Engine::Ref<Engine::Button> ButtonSound;
    Engine::Ref<Engine::Button> ButtonVibrate;
    Engine::Ref<Engine::Button> ButtonSymbols;
    Engine::Ref<Engine::Text> TextOnOffSound;
    Engine::Ref<Engine::Text> TextOnOffVibrate;
    Engine::Ref<Engine::Text> TextOnOffSymbols;
    Engine::SpritePtr OnSprite;
    Engine::SpritePtr OffSprite;

    void Show() override;

protected:
    void Start() override;

private:
    void ToggleSound();
    void ToggleVibrate();
    void ToggleSymbols();
    void RefreshSound();
    void RefreshVibrate();
    void RefreshSymbols();
    void RefreshSwitch(const Engine::Ref<Engine::Button>& button, const Engine::Ref<Engine::Text>& text, bool on) const;
};
