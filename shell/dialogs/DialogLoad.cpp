/*
 * Brings the loading overlay to the front, dresses it in the player's theme and runs the caller's
 * action a moment later from a coroutine.
 */
#include "shell/dialogs/DialogLoad.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "puzzle/progress/Preference.h"
#include "shell/GameController.h"
#include "shell/PrefabController.h"

void DialogLoad::Show(std::function<void()> action) {
    Engine::GameObject& object = GetGameObject();
    object.SetAsLastSibling();
    object.SetActive(true);
    // The action waits out the delay, so the theme's picture below is in place before it runs.
    StartCoroutine(InvokeLater(std::move(action)));
    // Without the art holder the template's own picture stays.
    if (Engine::SpritePtr theme = ThemeBackground(); theme && ImageBackground) ImageBackground->Sprite = theme;
}

// Takes the action by value: the coroutine outlives the call to Show and needs its own copy.
Engine::Routine DialogLoad::InvokeLater(std::function<void()> action) {
    co_await Engine::WaitForSeconds(ACTION_DELAY);
    if (action) action();
}

Engine::SpritePtr DialogLoad::ThemeBackground() {
    PrefabController* art = GameController::PrefabController.Get();
    if (!art) return nullptr;
    int theme = Preference::Instance().DataGame.DefaultTheme;
    // The theme indexes an array, so -1 or SKIN_COUNT itself is logged and drawn as 0; the stored
    // value is left alone.
    if (theme < 0 || theme >= PrefabController::SKIN_COUNT) {
        Engine::Debug::LogError("DialogLoad: theme " + std::to_string(theme) + " does not exist, showing theme 0");
        theme = 0;
    }
    return art->SpritesBackground[static_cast<size_t>(theme)];
}
