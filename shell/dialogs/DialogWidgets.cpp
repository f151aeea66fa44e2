#include "shell/dialogs/DialogWidgets.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AdditionButton.h"
#include "shell/Popup.h"

namespace DialogWidgets {
namespace {
constexpr Engine::Vector2 SHADOW_OFFSET{4, -5};
constexpr Engine::Vector2 WIDE_SIZE{540, 180}; // ui/button_wide (420 x 140) at the same proportions
constexpr float WIDE_FACE_Y = 12;              // the pill's face sits above its darker edge
constexpr float CLOSE_SIZE = 128;              // ui/button_round (160) at 0.8
constexpr float CLOSE_FACE_Y = 6;
constexpr float CLOSE_INSET = 38;              // from the panel's corner to the button's centre
} // namespace

Engine::GameObject* Node(const std::string& name, Engine::GameObject& parent, Engine::Vector2 size, Engine::Vector2 position) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    object->Transform().SizeDelta = size;
    object->Transform().AnchoredPosition = position;
    return object;
}

Engine::GameObject* Stretched(const std::string& name, Engine::GameObject& parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    object->Transform().StretchToParent();
    return object;
}

Engine::Image* AddImage(Engine::GameObject& object, const std::string& sprite, Engine::Color color) {
    auto* image = object.AddComponent<Engine::Image>();
    image->Sprite = Engine::Resources::LoadSprite(sprite);
    image->Color = color;
    return image;
}

Engine::Text* AddLabel(Engine::GameObject& parent, const std::string& name, const std::string& content, float fontSize,
                       Engine::Vector2 box, Engine::Vector2 position, Engine::Color color, bool shadow) {
    auto write = [&](const std::string& objectName, Engine::Vector2 at, Engine::Color tint) {
        auto* text = Node(objectName, parent, box, at)->AddComponent<Engine::Text>();
        text->Content = content;
        text->FontSize = fontSize;
        text->Bold = true;
        text->Color = tint;
        return text;
    };
    if (shadow) write(name + "Shadow", position + SHADOW_OFFSET, TEXT_SHADOW);
    return write(name, position, color);
}

Engine::GameObject& PopupFrame(Popup& popup, const std::string& title, const PanelLayout& layout) {
    Engine::GameObject& root = popup.GetGameObject();
    root.Transform().StretchToParent();
    popup.BackgroundBlur = AddImage(*Stretched("BackgroundBlur", root), "Sprites/ui/pixel", BACKDROP);
    Engine::GameObject* panel = Node("Group", root, layout.Size());
    AddImage(*panel, "Sprites/ui/panel");
    AddLabel(*panel, "Title", title, 76, {layout.Size().x - 280, 110}, {0, layout.TitleY()}, LIGHT_TEXT, true);
    panel->SetActive(false);
    popup.Group = &panel->Transform();
    return *panel;
}

Engine::Button* CloseButton(Engine::GameObject& panel, const PanelLayout& layout) {
    Engine::Vector2 corner = layout.Size() * 0.5f;
    Engine::GameObject* object = Node("ButtonClose", panel, {CLOSE_SIZE, CLOSE_SIZE}, corner - Engine::Vector2{CLOSE_INSET, CLOSE_INSET});
    AddImage(*object, "Sprites/ui/button_round");
    auto* button = object->AddComponent<Engine::Button>();
    object->AddComponent<AdditionButton>();
    AddImage(*Node("Icon", *object, {72, 72}, {0, CLOSE_FACE_Y}), "Sprites/ui/icon_close")->RaycastTarget = false;
    return button;
}

Engine::Button* WideButton(const std::string& name, Engine::GameObject& parent, const std::string& icon,
                           const std::string& label, Engine::Vector2 position) {
    Engine::GameObject* object = Node(name, parent, WIDE_SIZE, position);
    AddImage(*object, "Sprites/ui/button_wide");
    auto* button = object->AddComponent<Engine::Button>();
    object->AddComponent<AdditionButton>();
    AddImage(*Node("Icon", *object, {96, 96}, {-WIDE_SIZE.x / 2 + 95, WIDE_FACE_Y}), icon)->RaycastTarget = false;
    AddLabel(*object, "Label", label, 60, {330, 100}, {50, WIDE_FACE_Y}, LIGHT_TEXT, true);
    return button;
}

} // namespace DialogWidgets
