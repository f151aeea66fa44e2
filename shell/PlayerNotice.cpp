/*
 * Shows one line of text in a banner and hides it after SECONDS. Create builds the banner hidden
 * and records the notice in the current world's Built, where the static Show and Shown find it.
 * Show sets a deadline in unscaled time, and Update takes the banner down once it has passed.
 */
#include "shell/PlayerNotice.h"

#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateBuilder.h"

namespace {
using namespace Engine::TemplateBuilder;

constexpr float MARGIN = 40;
constexpr float TEXT_INSET = 30;
const Engine::Color BANNER_COLOR{0.12f, 0.13f, 0.17f, 0.92f};

struct Built {
    Engine::Ref<PlayerNotice> Notice;
};
} // namespace

PlayerNotice* PlayerNotice::Create(Engine::GameObject& parent) {
    Engine::GameObject* object = Stretched("PlayerNotice", parent);
    auto* notice = object->AddComponent<PlayerNotice>();
    // With HEIGHT 200 and MARGIN 40 the offset is -140: the margin plus half the banner's height.
    notice->_banner = Strip("Banner", *object, 1, HEIGHT, -MARGIN - HEIGHT / 2, MARGIN);
    AddImage(*notice->_banner, "Sprites/ui/pixel", BANNER_COLOR)->RaycastTarget = false; // taps pass through to the game
    notice->_label = AddText(*Strip("Label", *notice->_banner, 0.5f, HEIGHT, 0, TEXT_INSET), "", {.FontSize = 40, .Bold = true});
    notice->_banner->SetActive(false);
    Engine::World::Current().Get<Built>().Notice = notice;
    return notice;
}

void PlayerNotice::Show(const std::string& text) {
    PlayerNotice* notice = Engine::World::Current().Get<Built>().Notice.Get();
    if (!notice) return;
    notice->_label->Content = text;
    notice->_banner->SetActive(true);
    // Set afresh on each call, so a replacing text gets its full time.
    notice->_hideAt = Engine::Time::UnscaledTimeSinceStart() + SECONDS;
}

std::string PlayerNotice::Shown() {
    const PlayerNotice* notice = Engine::World::Current().Get<Built>().Notice.Get();
    return notice && notice->_banner->ActiveSelf() ? notice->_label->Content : "";
}

void PlayerNotice::Update() {
    if (_banner->ActiveSelf() && Engine::Time::UnscaledTimeSinceStart() >= _hideAt) _banner->SetActive(false);
}
