#include "shell/dialogs/DialogTemplates.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ImageFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateBuilder.h"
#include "engine/ui/Text.h"
#include "shell/AdditionButton.h"
#include "shell/dialogs/DialogLoad.h"
#include "shell/dialogs/DialogOption.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/dialogs/DialogWidgets.h"
#include "shell/dialogs/LoadingDots.h"
#include "shell/helpers/BackgroundFitter.h"

// Script paths of what a player taps, under the root's dialog container:
//   GameController/DialogManager/Dialogs/DialogOption/Group/ButtonSetting
//   GameController/DialogManager/Dialogs/DialogOption/Group/ButtonShop
//   GameController/DialogManager/Dialogs/DialogOption/Group/ButtonRate
//   GameController/DialogManager/Dialogs/DialogOption/Group/ButtonClose
//   GameController/DialogManager/Dialogs/DialogSetting/Group/ButtonSound
//   GameController/DialogManager/Dialogs/DialogSetting/Group/ButtonVibrate
//   GameController/DialogManager/Dialogs/DialogSetting/Group/ButtonSymbols
//   GameController/DialogManager/Dialogs/DialogSetting/Group/ButtonClose
// The loading overlay (GameController/DialogManager/Dialogs/DialogLoad) has nothing to tap.
namespace DialogTemplates {
namespace {
using namespace DialogWidgets;
using namespace Engine::TemplateBuilder;

constexpr PanelLayout OPTION_PANEL{1};
constexpr PanelLayout SETTING_PANEL{0.96f};
constexpr float OPTION_BUTTON_STEP = 210;
constexpr float SETTING_ROW_STEP = 200;
constexpr Engine::Vector2 SETTING_ROW{720, 150};

// Loading dots in soft colours of the board's palette.
constexpr Engine::Color DOT_COLORS[] = {{1, 0.47f, 0.47f, 1}, {1, 0.82f, 0.33f, 1}, {0.38f, 0.72f, 1, 1}};

void BuildLoad(Engine::GameObject& root) {
    root.Transform().StretchToParent();
    auto* dialog = root.AddComponent<DialogLoad>();
    // Drawn like the play stage's background so the overlay gives way to the board seamlessly.
    dialog->ImageBackground = AddImage(*Stretched("ImageBackground", root), "Sprites/backgrounds/theme_0");
    dialog->ImageBackground->GetGameObject().AddComponent<Engine::ImageFitter>();
    dialog->ImageBackground->GetGameObject().AddComponent<BackgroundFitter>();
    AddLabel(root, "Title", "Tintrove", 170, {1000, 220}, {0, 220}, LIGHT_TEXT, true);
    Engine::GameObject* dots = Child("Dots", root, {240, 60}, {0, -20});
    for (size_t i = 0; i < std::size(DOT_COLORS); ++i) {
        Engine::GameObject* dot = Child("Dot" + std::to_string(i), *dots, {44, 44}, {(static_cast<float>(i) - 1) * 76, 0});
        AddImage(*dot, "Sprites/fx/confetti_circle", DOT_COLORS[i])->RaycastTarget = false;
    }
    dots->AddComponent<LoadingDots>();
}

void BuildOption(Engine::GameObject& root) {
    auto* dialog = root.AddComponent<DialogOption>();
    Engine::GameObject& panel = PopupFrame(*dialog, "Menu", OPTION_PANEL);
    float middle = OPTION_PANEL.WellCentreY();
    dialog->ButtonSetting = WideButton("ButtonSetting", panel, "Sprites/ui/icon_settings", "Settings", {0, middle + OPTION_BUTTON_STEP});
    dialog->ButtonShop = WideButton("ButtonShop", panel, "Sprites/ui/icon_shop", "Shop", {0, middle});
    dialog->ButtonRate = WideButton("ButtonRate", panel, "Sprites/ui/icon_star", "Rate us", {0, middle - OPTION_BUTTON_STEP});
    dialog->ButtonClose = CloseButton(panel, OPTION_PANEL);
}

// One switch row; the whole row takes taps. The switch is the row's first image, which is the
// one the dialog swaps between its on and off sprites.
Engine::Button* SwitchRow(const std::string& name, Engine::GameObject& panel, const std::string& icon, const std::string& label,
                          float y, Engine::Ref<Engine::Text>& onOffText) {
    Engine::GameObject* row = Child(name, panel, SETTING_ROW, {0, y});
    float half = SETTING_ROW.x / 2;
    auto* track = AddImage(*Child("Switch", *row, {160, 90}, {half - 84, 0}), "Sprites/ui/switch_on");
    AddImage(*Child("Icon", *row, {88, 88}, {-half + 58, 0}), icon, ACCENT);
    // The caption fills the room between the icon and the on/off text, read from its left edge.
    float captionLeft = -half + 122, captionRight = half - 272;
    auto* caption = AddLabel(*row, "Label", label, 50, {captionRight - captionLeft, 90}, {(captionLeft + captionRight) / 2, 0}, INK, false);
    caption->Align = Engine::TextAlign::Left;
    caption->RaycastTarget = true;
    onOffText = AddLabel(*row, "TextOnOff", DialogSetting::TEXT_ON, 42, {96, 90}, {half - 220, 0}, INK.WithAlpha(0.7f), false);
    onOffText->RaycastTarget = true;
    auto* button = row->AddComponent<Engine::Button>();
    row->AddComponent<AdditionButton>();
    button->TargetGraphic = track;
    return button;
}

void BuildSetting(Engine::GameObject& root) {
    auto* dialog = root.AddComponent<DialogSetting>();
    Engine::GameObject& panel = PopupFrame(*dialog, "Settings", SETTING_PANEL);
    float middle = SETTING_PANEL.WellCentreY();
    auto divider = [&panel](const std::string& name, float y) {
        AddImage(*Child(name, panel, {SETTING_ROW.x - 40, 4}, {0, y}), "Sprites/ui/pixel", INK.WithAlpha(0.12f))->RaycastTarget = false;
    };
    // Three rows, top to bottom: sound, vibration, colour symbols.
    dialog->ButtonSound = SwitchRow("ButtonSound", panel, "Sprites/ui/icon_sound", "Sound", middle + SETTING_ROW_STEP, dialog->TextOnOffSound);
    divider("Divider", middle + SETTING_ROW_STEP / 2);
    dialog->ButtonVibrate = SwitchRow("ButtonVibrate", panel, "Sprites/ui/icon_vibrate", "Vibration", middle, dialog->TextOnOffVibrate);
    divider("DividerSymbols", middle - SETTING_ROW_STEP / 2);
    dialog->ButtonSymbols = SwitchRow("ButtonSymbols", panel, "Sprites/ui/icon_symbols", "Colour symbols", middle - SETTING_ROW_STEP,
                                      dialog->TextOnOffSymbols);
    dialog->OnSprite = Engine::Resources::LoadSprite("Sprites/ui/switch_on");
    dialog->OffSprite = Engine::Resources::LoadSprite("Sprites/ui/switch_off");
    dialog->ButtonClose = CloseButton(panel, SETTING_PANEL);
}
} // namespace

Engine::Prefab Load() { return {"DialogLoad", BuildLoad}; }
Engine::Prefab Option() { return {"DialogOption", BuildOption}; }
Engine::Prefab Setting() { return {"DialogSetting", BuildSetting}; }

} // namespace DialogTemplates
