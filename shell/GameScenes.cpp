/*
 * Builds the scenes' object trees in code and registers the builders under their scene names. The
 * load scene creates two separate trees: the root with the long-lived controllers, which
 * GameController keeps for the whole run, and the load stage. The main scene creates only its own
 * stage and relies on the root made earlier.
 */
#include "shell/GameScenes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "shell/GameController.h"
#include "shell/LoadController.h"
#include "shell/ScreenManager.h"
#include "ads/AdsController.h"
#include "services/AnalyticsController.h"
#include "shell/AudioController.h"
#include "shell/DialogManager.h"
#include "shell/PrefabController.h"
#include "shell/StageController.h"
#include "shell/dialogs/DialogTemplates.h"

namespace {
// Dialogs and the loading overlay draw above every stage.
constexpr int ROOT_SORTING_ORDER = 100;

// Stretching each child to its parent lets dialogs and overlays further down fill the root canvas.
Engine::GameObject* Child(Engine::GameObject& parent, const char* name) {
    Engine::GameObject* child = Engine::GameObject::Create(name, &parent);
    child->Transform().StretchToParent();
    return child;
}

void BuildLoadScene() {
    Engine::GameObject* root = Engine::GameObject::Create("GameController");
    root->AddComponent<Engine::Canvas>()->SortingOrder = ROOT_SORTING_ORDER;
    Engine::GameObject* dialogsObject = Child(*root, "DialogManager");
    auto* dialogs = dialogsObject->AddComponent<DialogManager>();
    // Dialogs get a holder of their own; DialogManager falls back to its own object, with an
    // error, if this is not set.
    dialogs->ParentDialog = &Child(*dialogsObject, "Dialogs")->Transform();
    dialogs->LoadPrefab = DialogTemplates::Load();
    dialogs->SettingPrefab = DialogTemplates::Setting();
    dialogs->OptionPrefab = DialogTemplates::Option();
    auto* screens = Child(*root, "ScreenManager")->AddComponent<ScreenManager>();
    Child(*root, "AudioController")->AddComponent<AudioController>();
    Child(*root, "AnalyticsController")->AddComponent<AnalyticsController>();
    // The art is loaded during the build, before the root component and the load stage are added.
    Child(*root, "PrefabController")->AddComponent<PrefabController>()->LoadPackagedArt();
    Child(*root, "AdsController")->AddComponent<AdsController>();
    // Added after the controllers, because its Awake looks for them among the children and would
    // leave empty references if it ran sooner.
    root->AddComponent<GameController>();

    // Created without a parent, so keeping the root alive does not keep this stage alive too.
    Engine::GameObject* stage = Engine::GameObject::Create("LoadStage");
    screens->LoadController = stage->AddComponent<LoadController>();
}

void BuildMainScene() {
    Engine::GameObject* root = Engine::GameObject::Create("MainStage");
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<MainController>();
}
} // namespace

// Must run before one of these scenes is requested by name. The names come from
// ScreenManager::SceneName, so a renamed scene needs no change here.
void RegisterGameScenes() {
    Engine::SceneManager::Register(ScreenManager::SceneName(ScreenManager::GAME_SCENE::LOAD), BuildLoadScene);
    Engine::SceneManager::Register(ScreenManager::SceneName(ScreenManager::GAME_SCENE::MAIN), BuildMainScene);
    Engine::SceneManager::Register(ScreenManager::SceneName(ScreenManager::GAME_SCENE::PLAY), BuildPlayScene);
}
