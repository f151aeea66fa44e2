/*
 * Runs a stage switch as one coroutine: close the open stage, load the scene, find its controller,
 * run the callback, open the stage, then hide the loading overlay. CurrentStage carries the
 * controller from one switch to the next, which closes it.
 */
#include "shell/stages/ScreenManager.h"

#include "engine/core/Guard.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "puzzle/PlayController.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/stages/LoadController.h"
#include "shell/StageController.h"
#include "shell/dialogs/DialogLoad.h"

std::string ScreenManager::SceneName(GAME_SCENE scene) {
    switch (scene) {
    case GAME_SCENE::LOAD: return "Load";
    case GAME_SCENE::MAIN: return "Main";
    case GAME_SCENE::PLAY: return "Play";
    }
    // Reached only by a value outside the enum.
    return "Play";
}

void ScreenManager::OpenStage(GAME_SCENE gameScene) { OpenStage(gameScene, nullptr); }

void ScreenManager::OpenStage(GAME_SCENE gameScene, std::function<void()> callBack) {
    Engine::Time::SetTimeScale(1);
    // Two switches never interleave; a cancelled one also drops its callback if that has not run
    // yet.
    StopAllCoroutines();
    StartCoroutine(SwitchStage(gameScene, std::move(callBack)));
}

Engine::Routine ScreenManager::SwitchStage(GAME_SCENE gameScene, std::function<void()> callBack) {
    // A caller inside the open stage finishes its frame before that stage is closed.
    co_await Engine::WaitForEndOfFrame();
    // A throwing stage callback is logged; the switch still ends with the overlay hidden.
    if (StageController* open = CurrentStage.Get()) Engine::Guard("OnStageClose", [open] { open->OnStageClose(); });
    PreviouScene = GameScene;
    GameScene = gameScene;
    auto load = Engine::SceneManager::LoadSceneAsync(SceneName(gameScene));
    while (!load->IsDone()) co_await Engine::WaitForEndOfFrame();

    // LOAD matches neither branch and leaves CurrentStage as it was.
    if (gameScene == GAME_SCENE::MAIN) {
        MainController = Engine::SceneManager::FindObjectOfType<::MainController>();
        CurrentStage = MainController.Get();
    } else if (gameScene == GAME_SCENE::PLAY) {
        PlayController = Engine::SceneManager::FindObjectOfType<::PlayController>();
        CurrentStage = PlayController.Get();
    }
    if (callBack) Engine::Guard("the stage-open callback", callBack);
    // Skipped if the callback has set GameScene to another stage.
    if (GameScene == gameScene)
        if (StageController* stage = CurrentStage.Get()) Engine::Guard("OnStageOpen", [stage] { stage->OnStageOpen(); });
    co_await Engine::WaitForSeconds(HIDE_LOADING_DELAY);
    if (DialogManager* dialogs = GameController::DialogManager.Get())
        if (DialogLoad* overlay = dialogs->DialogLoad()) overlay->Hide();
}
