/*
 * Shows the not-saved text of PlayerPrefs in a banner, asking for it again each frame. Update runs
 * on the outer object and only the banner child is switched, so hiding it does not stop the
 * polling. Height() asks PlayerPrefs directly and needs no instance.
 */
#include "shell/StorageNotice.h"

#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateBuilder.h"

namespace {
using namespace Engine::TemplateBuilder;

constexpr float TEXT_INSET = 24;
const Engine::Color BANNER_COLOR{0.55f, 0.08f, 0.12f, 0.92f};
} // namespace

StorageNotice* StorageNotice::Create(Engine::GameObject& parent) {
    Engine::GameObject* object = Stretched("StorageNotice", parent);
    auto* notice = object->AddComponent<StorageNotice>();

    notice->_banner = Strip("Banner", *object, 1, BANNER_HEIGHT);
    // With the pivot on its top edge the strip hangs down from there.
    notice->_banner->Transform().Pivot = {0.5f, 1};
    AddImage(*notice->_banner, "Sprites/ui/pixel", BANNER_COLOR)->RaycastTarget = false; // taps pass through to the game
    notice->_label = AddText(*Strip("Label", *notice->_banner, 0.5f, BANNER_HEIGHT, 0, TEXT_INSET), "", {.FontSize = 40, .Bold = true});
    notice->_banner->SetActive(false);
    return notice;
}

float StorageNotice::Height() { return Engine::PlayerPrefs::NotSavedNotice().empty() ? 0 : BANNER_HEIGHT; }

void StorageNotice::Update() {
    const std::string notice = Engine::PlayerPrefs::NotSavedNotice();
    // _shown starts empty and the banner inactive, so the two agree before the first notice.
    if (notice == _shown) return;
    _shown = notice;
    _label->Content = notice;
    _banner->SetActive(!notice.empty());
}
