#include "shell/StorageNotice.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"

namespace {
constexpr float BANNER_HEIGHT = 96;
const Engine::Color BANNER_COLOR{0.55f, 0.08f, 0.12f, 0.92f};
} // namespace

StorageNotice* StorageNotice::Create(Engine::GameObject& parent) {
    Engine::GameObject* object = Engine::GameObject::Create("StorageNotice", &parent);
    object->Transform().StretchToParent();
    auto* notice = object->AddComponent<StorageNotice>();

    notice->_banner = Engine::GameObject::Create("Banner", object);
    Engine::RectTransform& rect = notice->_banner->Transform();
    rect.AnchorMin = {0, 1};
    rect.AnchorMax = {1, 1};
    rect.Pivot = {0.5f, 1};
    rect.SizeDelta = {0, BANNER_HEIGHT};
    auto* background = notice->_banner->AddComponent<Engine::Image>();
    background->Sprite = Engine::Resources::LoadSprite("Sprites/ui/pixel");
    background->Color = BANNER_COLOR;
    background->RaycastTarget = false; // taps pass through to the game

    Engine::GameObject* label = Engine::GameObject::Create("Label", notice->_banner);
    label->Transform().StretchToParent();
    notice->_label = label->AddComponent<Engine::Text>();
    notice->_label->FontSize = 40;
    notice->_label->Bold = true;
    notice->_banner->SetActive(false);
    return notice;
}

void StorageNotice::Update() {
    const std::string notice = Engine::PlayerPrefs::NotSavedNotice();
    if (notice == _shown) return;
    _shown = notice;
    _label->Content = notice;
    _banner->SetActive(!notice.empty());
}
