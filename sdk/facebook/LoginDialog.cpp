/*
 * Builds the login modal as a tree of objects under a new root that outlives scene loads: a shade
 * over the whole canvas, then a card with a heading, a note and two buttons. Each button holds its
 * own copy of the callback and answers it with true or false. A tap reports the choice and leaves
 * the dialog standing, so the caller keeps the returned root to remove it.
 */
#include "sdk/facebook/LoginDialog.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TemplateBuilder.h"

namespace Facebook {
namespace {
using namespace Engine::TemplateBuilder;

constexpr Engine::Color FACEBOOK_BLUE{0.09f, 0.47f, 0.95f, 1};
constexpr Engine::Color INK{0.11f, 0.12f, 0.14f, 1};

// Buttons are 140 high, so the y values -70 and -240, 170 apart, leave a gap of 30 between the
// two.
void ChoiceButton(const char* name, Engine::GameObject& panel, const std::string& caption, float y, Engine::Color fill,
                  Engine::Color ink, std::function<void()> onTap) {
    Engine::GameObject* object = Child(name, panel, {780, 140}, {0, y});
    AddButton(*object, "", fill)->AddListener(std::move(onTap));
    AddText(*Stretched("Text", *object), caption, {.FontSize = 46, .Bold = true, .Color = ink});
}
} // namespace

Engine::GameObject* LoginDialog::Open(const char* name, std::function<void(bool)> onChoice) {
    Engine::GameObject* root = Engine::GameObject::Create(name);
    Engine::SceneManager::DontDestroyOnLoad(root);
    root->AddComponent<Engine::Canvas>()->SortingOrder = SORTING_ORDER;
    AddImage(*Stretched("Shade", *root), "", {0, 0, 0, 0.6f}); // takes the taps meant for the game

    Engine::GameObject* panel = Child("Panel", *root, {860, 720});
    AddImage(*panel, ""); // the white card
    Engine::GameObject* heading = Child("Heading", *panel, {780, 120}, {0, 250});
    AddText(*Stretched("Text", *heading), "Log in with Facebook", {.FontSize = 60, .Bold = true, .Color = FACEBOOK_BLUE});
    Engine::GameObject* note = Child("Note", *panel, {780, 160}, {0, 110});
    AddText(*Stretched("Text", *note), "Tintrove will receive your name and profile picture.", {.FontSize = 40, .Color = INK});
    // The callback is captured by copy because Open has returned by the time of a tap, and a
    // reference to its parameter would dangle.
    ChoiceButton("ButtonContinue", *panel, "Continue as Demo Player", -70, FACEBOOK_BLUE, Engine::Color::White(),
                 [onChoice] { onChoice(true); });
    ChoiceButton("ButtonCancel", *panel, "Cancel", -240, {0.9f, 0.91f, 0.93f, 1}, INK, [onChoice] { onChoice(false); });
    return root;
}

} // namespace Facebook
