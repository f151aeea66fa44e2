#include "shell/dialogs/DialogTemplates.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ImageFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "shell/AdditionButton.h"
#include "shell/dialogs/DialogConsent.h"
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
//   GameController/DialogManager/Dialogs/DialogSetting/Group/List/Content/ButtonSound
//   GameController/DialogManager/Dialogs/DialogSetting/Group/List/Content/ButtonVibrate
//   GameController/DialogManager/Dialogs/DialogSetting/Group/List/Content/ButtonSymbols
//   GameController/DialogManager/Dialogs/DialogSetting/Group/List/Content/ButtonMotion
//   GameController/DialogManager/Dialogs/DialogSetting/Group/List/Content/ButtonAdsConsent
//   GameController/DialogManager/Dialogs/DialogSetting/Group/List/Content/ButtonUsageConsent
//   GameController/DialogManager/Dialogs/DialogSetting/Group/List/Content/ButtonNotifications
//   GameController/DialogManager/Dialogs/DialogSetting/Group/List/Content/ButtonExportProgress (where files move)
//   GameController/DialogManager/Dialogs/DialogSetting/Group/List/Content/ButtonImportProgress (where files move)
//   GameController/DialogManager/Dialogs/DialogSetting/Group/List/Content/ButtonResetProgress
//   GameController/DialogManager/Dialogs/DialogSetting/Group/ButtonClose
//   GameController/DialogManager/Dialogs/DialogConsent/Group/AdsQuestion/ButtonPersonalised (and ButtonLimited)
//   GameController/DialogManager/Dialogs/DialogConsent/Group/UsageQuestion/ButtonShare (and ButtonDontShare)
//   GameController/DialogManager/Dialogs/DialogConsent/Group/ButtonClose
// The loading overlay (GameController/DialogManager/Dialogs/DialogLoad) has nothing to tap.
namespace DialogTemplates {
namespace {
using namespace DialogWidgets;
using namespace Engine::TemplateBuilder;

constexpr PanelLayout OPTION_PANEL{1};
constexpr PanelLayout SETTING_PANEL{0.96f};
constexpr PanelLayout CONSENT_PANEL{1};
constexpr float OPTION_BUTTON_STEP = 210;
constexpr Engine::Vector2 SETTING_ROW{720, 160}; // at least 48 CSS px on a phone 390 px wide
constexpr Engine::Vector2 CONSENT_QUESTION{780, 315};
constexpr Engine::Vector2 CONSENT_ANSWER{350, 140};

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
    // The well's centre is at y -68 for this panel, so the buttons sit at 142, -68 and -278.
    float middle = OPTION_PANEL.WellCentreY();
    dialog->ButtonSetting = WideButton("ButtonSetting", panel, "Sprites/ui/icon_settings", "Settings", {0, middle + OPTION_BUTTON_STEP});
    dialog->ButtonShop = WideButton("ButtonShop", panel, "Sprites/ui/icon_shop", "Shop", {0, middle});
    dialog->ButtonRate = WideButton("ButtonRate", panel, "Sprites/ui/icon_star", "Rate us", {0, middle - OPTION_BUTTON_STEP});
    dialog->ButtonClose = CloseButton(panel, OPTION_PANEL);
}

// One switch row of the list, with a hairline at its foot; the whole row takes taps. The switch
// is the row's first image, which is the one the dialog swaps between its on and off sprites.
Engine::Button* SwitchRow(const std::string& name, Engine::GameObject& list, const std::string& icon, const std::string& label,
                          Engine::Ref<Engine::Text>& onOffText) {
    Engine::GameObject* row = Child(name, list, SETTING_ROW);
    float half = SETTING_ROW.x / 2;
    auto* track = AddImage(*Child("Switch", *row, {160, 90}, {half - 84, 0}), "Sprites/ui/switch_on");
    AddImage(*Child("Icon", *row, {88, 88}, {-half + 58, 0}), icon, ACCENT);
    // The caption fills the room between the icon and the on/off text, read from its left edge.
    float captionLeft = -half + 122, captionRight = half - 262;
    auto* caption = AddLabel(*row, "Label", label, 46, {captionRight - captionLeft, 110}, {(captionLeft + captionRight) / 2, 0}, INK, false);
    caption->Align = Engine::TextAlign::Left;
    caption->RaycastTarget = true;
    onOffText = AddLabel(*row, "TextOnOff", DialogSetting::TEXT_ON, 42, {96, 90}, {half - 220, 0}, INK.WithAlpha(0.7f), false);
    onOffText->RaycastTarget = true;
    AddImage(*Child("Divider", *row, {SETTING_ROW.x - 40, 4}, {0, 2}, {0.5f, 0}), "Sprites/ui/pixel", INK.WithAlpha(0.12f))->RaycastTarget = false;
    // Last, so it is hit first: a tap anywhere on the row is the row's, and the wheel scrolls the list.
    AddImage(*Stretched("HitArea", *row), "Sprites/ui/pixel", Engine::Color::Clear());
    auto* button = row->AddComponent<Engine::Button>();
    row->AddComponent<AdditionButton>();
    button->TargetGraphic = track;
    return button;
}

// A row that acts when tapped: no switch, and no word beside it until the dialog puts one there.
Engine::Button* ActionRow(const std::string& name, Engine::GameObject& list, const std::string& icon, const std::string& label,
                          Engine::Ref<Engine::Text>& wordText) {
    Engine::Button* button = SwitchRow(name, list, icon, label, wordText);
    button->GetGameObject().Find("Switch")->SetActive(false);
    wordText->Content.clear();
    return button;
}

void BuildSetting(Engine::GameObject& root) {
    auto* dialog = root.AddComponent<DialogSetting>();
    Engine::GameObject& panel = PopupFrame(*dialog, "Settings", SETTING_PANEL);
    // The rows scroll in the panel's well, top to bottom; the list grows as options are added.
    const Engine::Vector2 well{SETTING_PANEL.WellWidth(), SETTING_PANEL.WellTop() - SETTING_PANEL.WellBottom()};
    Engine::GameObject* list = Child("List", panel, well, {0, SETTING_PANEL.WellCentreY()});
    list->AddComponent<Engine::Mask>();
    dialog->List = list->AddComponent<Engine::ScrollRect>();
    Engine::GameObject* content = Child("Content", *list, well);
    content->AddComponent<Engine::VerticalLayoutGroup>();
    dialog->List->Content = &content->Transform();
    dialog->ButtonSound = SwitchRow("ButtonSound", *content, "Sprites/ui/icon_sound", "Sound", dialog->TextOnOffSound);
    dialog->ButtonVibrate = SwitchRow("ButtonVibrate", *content, "Sprites/ui/icon_vibrate", "Vibration", dialog->TextOnOffVibrate);
    dialog->ButtonSymbols = SwitchRow("ButtonSymbols", *content, "Sprites/ui/icon_symbols", "Colour symbols", dialog->TextOnOffSymbols);
    dialog->ButtonMotion = SwitchRow("ButtonMotion", *content, "Sprites/ui/icon_motion", "Reduce motion", dialog->TextOnOffMotion);
    dialog->ButtonAdsConsent = SwitchRow("ButtonAdsConsent", *content, "Sprites/ui/badge_ad", "Personalised ads", dialog->TextOnOffAdsConsent);
    dialog->ButtonUsageConsent =
        SwitchRow("ButtonUsageConsent", *content, "Sprites/ui/icon_settings", "Share usage data", dialog->TextOnOffUsageConsent);
    dialog->ButtonNotifications =
        SwitchRow("ButtonNotifications", *content, "Sprites/ui/icon_settings", "Notifications", dialog->TextOnOffNotifications);
    Engine::Ref<Engine::Text> noWord;
    dialog->ButtonExportProgress = ActionRow("ButtonExportProgress", *content, "Sprites/ui/icon_export", "Export progress", noWord);
    dialog->ButtonImportProgress = ActionRow("ButtonImportProgress", *content, "Sprites/ui/icon_import", "Import progress", noWord);
    dialog->ButtonResetProgress = ActionRow("ButtonResetProgress", *content, "Sprites/ui/icon_replay", "Reset progress", dialog->TextResetProgress);
    dialog->OnSprite = Engine::Resources::LoadSprite("Sprites/ui/switch_on");
    dialog->OffSprite = Engine::Resources::LoadSprite("Sprites/ui/switch_off");
    dialog->ButtonClose = CloseButton(panel, SETTING_PANEL);
}

// A big pill answering a question, below its text.
Engine::Button* Answer(const std::string& name, Engine::GameObject& question, const std::string& label, float x, const std::string& sprite) {
    Engine::GameObject* object = Child(name, question, CONSENT_ANSWER, {x, -CONSENT_QUESTION.y / 2 + CONSENT_ANSWER.y / 2});
    auto* button = AddButton(*object, sprite);
    object->AddComponent<AdditionButton>();
    AddLabel(*object, "Label", label, 42, {CONSENT_ANSWER.x - 30, 100}, {0, 8}, LIGHT_TEXT, true);
    return button;
}

// One question: its text over room for its two answers.
Engine::GameObject* Question(const std::string& name, Engine::GameObject& panel, const std::string& text, float y) {
    Engine::GameObject* question = Child(name, panel, CONSENT_QUESTION, {0, y});
    AddLabel(*question, "Text", text, 44, {CONSENT_QUESTION.x, CONSENT_QUESTION.y - CONSENT_ANSWER.y - 20}, {0, CONSENT_ANSWER.y / 2 + 10}, INK, false);
    return question;
}

void BuildConsent(Engine::GameObject& root) {
    auto* dialog = root.AddComponent<DialogConsent>();
    Engine::GameObject& panel = PopupFrame(*dialog, "Your choice", CONSENT_PANEL);
    const float middle = CONSENT_PANEL.WellCentreY(), half = CONSENT_ANSWER.x / 2 + 15;
    Engine::GameObject* ads = Question("AdsQuestion", panel, "May the ads you see be chosen for you?", middle + CONSENT_QUESTION.y / 2 + 5);
    dialog->ButtonPersonalised = Answer("ButtonPersonalised", *ads, "Personalised", -half, "Sprites/ui/button_wide");
    dialog->ButtonLimited = Answer("ButtonLimited", *ads, "Limited", half, "Sprites/ui/button_wide_blue");
    dialog->AdsQuestion = ads;
    Engine::GameObject* usage =
        Question("UsageQuestion", panel, "May the game share anonymous usage data to get better?", middle - CONSENT_QUESTION.y / 2 - 5);
    dialog->ButtonShare = Answer("ButtonShare", *usage, "Yes", -half, "Sprites/ui/button_wide");
    dialog->ButtonDontShare = Answer("ButtonDontShare", *usage, "No", half, "Sprites/ui/button_wide_blue");
    dialog->UsageQuestion = usage;
    dialog->ButtonClose = CloseButton(panel, CONSENT_PANEL);
}
} // namespace

Engine::Prefab Load() { return {"DialogLoad", BuildLoad}; }
Engine::Prefab Option() { return {"DialogOption", BuildOption}; }
Engine::Prefab Setting() { return {"DialogSetting", BuildSetting}; }
Engine::Prefab Consent() { return {"DialogConsent", BuildConsent}; }

} // namespace DialogTemplates
