#include "shell/StorageNotice.h"

#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateBuilder.h"

namespace {
using namespace Engine::TemplateBuilder;

constexpr float BANNER_HEIGHT = 96;
const Engine::Color BANNER_COLOR{0.55f, 0.08f, 0.12f, 0.92f};
} // namespace

StorageNotice* StorageNotice::Create(Engine::GameObject& parent) {
    Engine::GameObject* object = Stretched("StorageNotice", parent);
    auto* notice = object->AddComponent<StorageNotice>();

    notice->_banner = Strip("Banner", *object, 1, BANNER_HEIGHT);
    notice->_banner->Transform().Pivot = {0.5f, 1};
    AddImage(*notice->_banner, "Sprites/ui/pixel", BANNER_COLOR)->RaycastTarget = false; // taps pass through to the game
    notice->_label = AddText(*Stretched("Label", *notice->_banner), "", {.FontSize = 40, .Bold = true});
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
