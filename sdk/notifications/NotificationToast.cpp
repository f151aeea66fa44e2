/*
 * Builds the banner's canvas and plays queued messages through it one at a time. Enqueue shows a
 * message at once if the banner is free; otherwise it waits until Update finds the current one's
 * time is up and ShowNext takes the next or hides the banner. ShowNext also copies the showing
 * flag into the world's state, which lets the static Room answer without a toast at hand.
 */
#include "sdk/notifications/NotificationToast.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateBuilder.h"
#include "engine/ui/Text.h"
#include "sdk/notifications/DeviceNotifications.h"

namespace Notifications {
namespace {
using namespace Engine::TemplateBuilder;

constexpr float BANNER_HEIGHT = 230;
constexpr float MARGIN = 30;

// What a game reads of the banner on screen; lives as long as the engine's world.
struct ShownBanner {
    bool Showing = false;
};

// One line of the banner, read from its left edge.
Engine::Text* AddLine(Engine::GameObject& banner, const char* name, float size, float y, bool bold) {
    auto* text = AddText(*Strip(name, banner, 0.5f, size * 1.4f, y, MARGIN), "", {.FontSize = size, .Bold = bold});
    text->Align = Engine::TextAlign::Left;
    return text;
}
} // namespace

NotificationToast* NotificationToast::Create() {
    Engine::GameObject* root = Engine::GameObject::Create(OBJECT_NAME);
    Engine::SceneManager::DontDestroyOnLoad(root);
    root->AddComponent<Engine::Canvas>()->SortingOrder = SORTING_ORDER;
    auto* toast = root->AddComponent<NotificationToast>();

    Engine::GameObject* banner = Strip("Banner", *root, 1, BANNER_HEIGHT, -MARGIN, MARGIN);
    // Pivot on the top edge, so the banner hangs down from the anchor that KeepBelowTheNotch
    // moves.
    banner->Transform().Pivot = {0.5f, 1};
    AddImage(*banner, "", {0.12f, 0.13f, 0.17f, 0.94f})->RaycastTarget = false; // the game under it keeps its taps
    toast->_title = AddLine(*banner, "Title", 52, 42, true);
    toast->_body = AddLine(*banner, "Body", 44, -44, false);
    // Just the strip is hidden; the root stays active because its Update drives the delivery even
    // while nothing shows.
    banner->SetActive(false);
    toast->_banner = banner;
    return toast;
}

// The device's own banner sits under the top of the safe area (a notch, a status bar).
void NotificationToast::KeepBelowTheNotch() {
    const Engine::Platform& platform = Engine::Platform::Current();
    const float screenHeight = platform.ScreenSize().y;
    if (screenHeight <= 0 || !_banner) return; // minimised: nothing to fit
    const Engine::Rect safe = platform.SafeArea();
    // The safe area's top edge as a share of the screen height: y 0 and height 2280 on a 2400
    // screen give 0.95.
    const float top = std::clamp((safe.y + safe.height) / screenHeight, 0.0f, 1.0f);
    Engine::RectTransform& rect = _banner->Transform();
    rect.AnchorMin.y = rect.AnchorMax.y = top;
}

float NotificationToast::Room() {
    // 30 + 230 + 30 = 290 while showing: the banner with a margin above and below.
    return Engine::World::Current().Get<ShownBanner>().Showing ? MARGIN + BANNER_HEIGHT + MARGIN : 0;
}

void NotificationToast::Enqueue(std::string title, std::string body) {
    _waiting.emplace_back(std::move(title), std::move(body));
    if (!_showing) ShowNext();
}

void NotificationToast::ShowNext() {
    // An empty queue ends the showing, so the next Enqueue starts at once.
    _showing = !_waiting.empty();
    _banner->SetActive(_showing);
    Engine::World::Current().Get<ShownBanner>().Showing = _showing;
    if (!_showing) return;
    _title->Content = std::move(_waiting.front().first);
    _body->Content = std::move(_waiting.front().second);
    _waiting.pop_front();
    // Unscaled, so a game that slows or stops its time scale does not hold the banner up.
    _hideAt = Engine::Time::UnscaledTimeSinceStart() + Device::TOAST_SECONDS;
}

void NotificationToast::Update() {
    Device::DeliverDue();
    KeepBelowTheNotch();
    if (_showing && Engine::Time::UnscaledTimeSinceStart() >= _hideAt) ShowNext();
}

} // namespace Notifications
