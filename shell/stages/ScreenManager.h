#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "shell/base/BaseController.h"

class StageController;
class LoadController;
class MainController;
class PlayController;

// Switches between the stages, each a scene of its own, loading the next in the background.
class ScreenManager : public BaseController {
public:
    enum class GAME_SCENE { LOAD = 0,
                            MAIN = 1,
                            PLAY = 2 };
    static std::string SceneName(GAME_SCENE scene);
    static constexpr float HIDE_LOADING_DELAY = 0.5f;

    Engine::Ref<::LoadController> LoadController;
    Engine::Ref<::PlayController> PlayController;
    Engine::Ref<::MainController> MainController;
    Engine::Ref<StageController> CurrentStage;
    GAME_SCENE GameScene = GAME_SCENE::LOAD;
    GAME_SCENE PreviouScene = GAME_SCENE::LOAD;

    void OpenStage(GAME_SCENE gameScene);
    // `callBack` runs once the new scene has loaded. A later call cancels a switch in progress.
    void OpenStage(GAME_SCENE gameScene, std::function<void()> callBack);

private:
    Engine::Routine SwitchStage(GAME_SCENE gameScene, std::function<void()> callBack);
};
