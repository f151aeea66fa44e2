#include "sdk/facebook/LoginDialog.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Facebook {
namespace {
constexpr Engine::Color FACEBOOK_BLUE{0.09f, 0.47f, 0.95f, 1};
constexpr Engine::Color INK{0.11f, 0.12f, 0.14f, 1};

Engine::GameObject* Node(const char* name, Engine::GameObject& parent, Engine::Vector2 size, Engine::Vector2 position) {
    Engine::GameObject* node = Engine::GameObject::Create(name, &parent);
    node->Transform().SizeDelta = size;
    node->Transform().AnchoredPosition = position;
    return node;
}

Engine::Text* Label(Engine::GameObject& parent, const std::string& content, float size, Engine::Color color, bool bold) {
    Engine::GameObject* object = Engine::GameObject::Create("Text", &parent);
    object->Transform().StretchToParent();
    auto* text = object->AddComponent<Engine::Text>();
    text->Content = content;
    text->FontSize = size;
    text->Color = color;
    text->Bold = bold;
    return text;
}

void ChoiceButton(const char* name, Engine::GameObject& panel, const std::string& caption, float y, Engine::Color fill,
                  Engine::Color ink, std::function<void()> onTap) {
    Engine::GameObject* object = Node(name, panel, {780, 140}, {0, y});
    auto* image = object->AddComponent<Engine::Image>();
    image->Color = fill;
    Label(*object, caption, 46, ink, true);
    object->AddComponent<Engine::Button>()->AddListener(std::move(onTap));
}
} // namespace

Engine::GameObject* LoginDialog::Open(const char* name, std::function<void(bool)> onChoice) {
    Engine::GameObject* root = Engine::GameObject::Create(name);
    Engine::SceneManager::DontDestroyOnLoad(root);
    root->AddComponent<Engine::Canvas>()->SortingOrder = SORTING_ORDER;
    Engine::GameObject* shade = Engine::GameObject::Create("Shade", root);
    shade->Transform().StretchToParent();
    shade->AddComponent<Engine::Image>()->Color = {0, 0, 0, 0.6f}; // takes the taps meant for the game

    Engine::GameObject* panel = Node("Panel", *root, {860, 720}, {0, 0});
    panel->AddComponent<Engine::Image>()->Color = Engine::Color::White();
    Engine::GameObject* heading = Node("Heading", *panel, {780, 120}, {0, 250});
    Label(*heading, "Log in with Facebook", 60, FACEBOOK_BLUE, true);
    Engine::GameObject* note = Node("Note", *panel, {780, 160}, {0, 110});
    Label(*note, "Tintrove will receive your name and profile picture.", 40, INK, false);
    ChoiceButton("ButtonContinue", *panel, "Continue as Demo Player", -70, FACEBOOK_BLUE, Engine::Color::White(),
                 [onChoice] { onChoice(true); });
    ChoiceButton("ButtonCancel", *panel, "Cancel", -240, {0.9f, 0.91f, 0.93f, 1}, INK, [onChoice] { onChoice(false); });
    return root;
}

} // namespace Facebook
