/*
 * Builds the shared pieces of a dialog as child objects. PopupFrame comes first: it stretches the
 * popup's root, adds the backdrop and returns the hidden panel, on which the other functions place
 * buttons and labels. Positions are offsets from the parent's centre with y up, and siblings are
 * created back to front, in drawing order.
 */
#include "shell/dialogs/DialogWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateBuilder.h"
#include "engine/ui/Text.h"
#include "shell/AdditionButton.h"
#include "shell/Popup.h"

namespace DialogWidgets {
namespace {
using namespace Engine::TemplateBuilder;

constexpr Engine::Vector2 SHADOW_OFFSET{4, -5};
constexpr Engine::Vector2 WIDE_SIZE{540, 180}; // ui/button_wide (420 x 140) at the same proportions
constexpr float WIDE_FACE_Y = 12;              // the pill's face sits above its darker edge
constexpr float CLOSE_SIZE = 160;              // ui/button_round as drawn: a touch target of 48 CSS px and more on phones
constexpr float CLOSE_FACE_Y = 8;
constexpr float CLOSE_INSET = 38; // from the panel's corner to the button's centre
} // namespace

Engine::Text* AddLabel(Engine::GameObject& parent, const std::string& name, const std::string& content, float fontSize,
                       Engine::Vector2 box, Engine::Vector2 position, Engine::Color color, bool shadow) {
    auto write = [&](const std::string& objectName, Engine::Vector2 at, Engine::Color tint) {
        return AddText(*Child(objectName, parent, box, at), content, {.FontSize = fontSize, .Bold = true, .Color = tint});
    };
    // Made first so that it is drawn underneath. The shadow is a separate object with its own copy
    // of the text, and only the front label is returned.
    if (shadow) write(name + "Shadow", position + SHADOW_OFFSET, TEXT_SHADOW);
    return write(name, position, color);
}

Engine::GameObject& PopupFrame(Popup& popup, const std::string& title, const PanelLayout& layout) {
    Engine::GameObject& root = popup.GetGameObject();
    root.Transform().StretchToParent();
    popup.BackgroundBlur = AddImage(*Stretched("BackgroundBlur", root), "Sprites/ui/pixel", BACKDROP);
    Engine::GameObject* panel = Child("Group", root, layout.Size());
    AddImage(*panel, "Sprites/ui/panel");
    // The title box keeps 22 units clear of the close button at any scale: at scale 1 it ends at x
    // = 290 and the button starts at 392 - 80 = 312.
    AddLabel(*panel, "Title", title, 76, {layout.Size().x - 280, 110}, {0, layout.TitleY()}, LIGHT_TEXT, true);
    panel->SetActive(false);
    popup.Group = &panel->Transform();
    return *panel;
}

Engine::Button* CloseButton(Engine::GameObject& panel, const PanelLayout& layout) {
    Engine::Vector2 corner = layout.Size() * 0.5f;
    // At scale 1 the centre is (430 - 38, 450 - 38) = (392, 412), so the button reaches 42 units
    // past both edges.
    Engine::GameObject* object = Child("ButtonClose", panel, {CLOSE_SIZE, CLOSE_SIZE}, corner - Engine::Vector2{CLOSE_INSET, CLOSE_INSET});
    auto* button = AddButton(*object, "Sprites/ui/button_round");
    object->AddComponent<AdditionButton>();
    AddImage(*Child("Icon", *object, {88, 88}, {0, CLOSE_FACE_Y}), "Sprites/ui/icon_close")->RaycastTarget = false;
    return button;
}

Engine::Button* WideButton(const std::string& name, Engine::GameObject& parent, const std::string& icon,
                           const std::string& label, Engine::Vector2 position) {
    Engine::GameObject* object = Child(name, parent, WIDE_SIZE, position);
    auto* button = AddButton(*object, "Sprites/ui/button_wide");
    object->AddComponent<AdditionButton>();
    // The icon is centred at -270 + 95 = -175 and ends at -127; the label's box, 330 wide around
    // 50, starts at -115.
    AddImage(*Child("Icon", *object, {96, 96}, {-WIDE_SIZE.x / 2 + 95, WIDE_FACE_Y}), icon)->RaycastTarget = false;
    AddLabel(*object, "Label", label, 60, {330, 100}, {50, WIDE_FACE_Y}, LIGHT_TEXT, true);
    return button;
}

} // namespace DialogWidgets
