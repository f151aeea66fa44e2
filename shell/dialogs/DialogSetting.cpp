#include "shell/dialogs/DialogSetting.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/colours/ColourSymbols.h"
#include "puzzle/progress/Preference.h"

void DialogSetting::Start() {
    Listen<DialogSetting>(ButtonClose, *this, &DialogSetting::Hide);
    Listen<DialogSetting>(ButtonSound, *this, &DialogSetting::ToggleSound);
    Listen<DialogSetting>(ButtonVibrate, *this, &DialogSetting::ToggleVibrate);
    Listen<DialogSetting>(ButtonSymbols, *this, &DialogSetting::ToggleSymbols);
}

void DialogSetting::Show() {
    Popup::Show();
    RefreshSound();
    RefreshVibrate();
    RefreshSymbols();
}

void DialogSetting::ToggleSound() {
    bool& isSound = Preference::Instance().DataGame.IsSound;
    isSound = !isSound;
    RefreshSound();
}

void DialogSetting::ToggleVibrate() {
    bool& isVibrate = Preference::Instance().DataGame.IsVibrate;
    isVibrate = !isVibrate;
    RefreshVibrate();
}

void DialogSetting::ToggleSymbols() {
    ColourSymbols::Set(!ColourSymbols::IsOn());
    RefreshSymbols();
    if (SymbolsSwitched) SymbolsSwitched();
}

void DialogSetting::RefreshSymbols() { RefreshSwitch(ButtonSymbols, TextOnOffSymbols, ColourSymbols::IsOn()); }

void DialogSetting::RefreshSound() { RefreshSwitch(ButtonSound, TextOnOffSound, Preference::Instance().DataGame.IsSound); }

void DialogSetting::RefreshVibrate() {
    RefreshSwitch(ButtonVibrate, TextOnOffVibrate, Preference::Instance().DataGame.IsVibrate);
}

void DialogSetting::RefreshSwitch(const Engine::Ref<Engine::Button>& button, const Engine::Ref<Engine::Text>& text, bool on) const {
    if (button)
        if (auto* image = button->GetGameObject().GetComponentInChildren<Engine::Image>(true)) image->Sprite = on ? OnSprite : OffSprite;
    if (text) text->Content = on ? TEXT_ON : TEXT_OFF;
}
