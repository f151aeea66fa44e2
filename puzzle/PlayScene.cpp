#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "puzzle/PlayController.h"
#include "shell/GameScenes.h"

void BuildPlayScene() {
    Engine::GameObject* root = Engine::GameObject::Create("PlayStage");
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<PlayController>();
}
