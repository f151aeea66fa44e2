/*
 * Waits OPEN_PLAY_DELAY seconds after Start, then opens the play stage; ScreenManager must be
 * published by then.
 */
#include "shell/LoadController.h"

#include "shell/GameController.h"
#include "shell/ScreenManager.h"

void LoadController::Start() { StartCoroutine(OpenPlayLater()); }

Engine::Routine LoadController::OpenPlayLater() {
    co_await Engine::WaitForSeconds(OPEN_PLAY_DELAY);
    GameController::ScreenManager->OpenStage(ScreenManager::GAME_SCENE::PLAY);
}
