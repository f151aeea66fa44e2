#pragma once
#include <string>

#include "engine/core/Object.h"
#include "shell/Popup.h"

// The options menu of the play screen: the way to the settings, the shop and the store page.
// It hides itself before opening the next window.
class DialogOption : public Popup {
public:
    static inline const std::string EVENT_SETTING = "click_button_setting";
    static inline const std::string EVENT_RATE = "click_button_rate";
    static inline const std::string EVENT_SHOP = "click_button_shop";

    Engine::Ref<Engine::Button> ButtonClose;
    Engine::Ref<Engine::Button> ButtonSetting;
    Engine::Ref<Engine::Button> ButtonShop;
    Engine::Ref<Engine::Button> ButtonRate;

protected:
    void Start() override;
    void OnLoadComplete() override;

private:
    void OnSetting();
    void OnRate();
    void OnShop();
};
