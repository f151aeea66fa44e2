#include "shell/stages/LoadController.h"

#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/stages/ScreenManager.h"
#include "shell/dialogs/DialogConsent.h"
#include "shell/dialogs/DialogLoad.h"

void LoadController::Start() {
    if (DialogManager* dialogs = GameController::DialogManager.Get()) {
        if (DialogLoad* overlay = dialogs->DialogLoad()) overlay->Show(nullptr);
        // Before any ad is asked for and any usage data leaves: over the overlay, and kept after it.
        if (DialogConsent::HasQuestions())
            if (DialogConsent* consent = dialogs->DialogConsent()) consent->Show();
    }
    StartCoroutine(OpenPlayLater());
}

Engine::Routine LoadController::OpenPlayLater() {
    co_await Engine::WaitForSeconds(OPEN_PLAY_DELAY);
    GameController::ScreenManager->OpenStage(ScreenManager::GAME_SCENE::PLAY);
}
