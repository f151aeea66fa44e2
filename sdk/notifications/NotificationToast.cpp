#include "sdk/notifications/NotificationToast.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/notifications/DeviceNotifications.h"

namespace Notifications {
namespace {
constexpr float BANNER_HEIGHT = 230;
constexpr float MARGIN = 30;

Engine::Text* AddText(Engine::GameObject& parent, const char* name, float size, float y, bool bold) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    Engine::RectTransform& rect = object->Transform();
    rect.AnchorMin = {0, 0.5f};
    rect.AnchorMax = {1, 0.5f};
    rect.SizeDelta = {-2 * MARGIN, size * 1.4f};
    rect.AnchoredPosition = {0, y};
    auto* text = object->AddComponent<Engine::Text>();
    text->FontSize = size;
    text->Bold = bold;
    text->Align = Engine::TextAlign::Left;
    text->Color = Engine::Color::White();
    return text;
}
} // namespace

NotificationToast* NotificationToast::Create() {
    Engine::GameObject* root = Engine::GameObject::Create(OBJECT_NAME);
    Engine::SceneManager::DontDestroyOnLoad(root);
    root->AddComponent<Engine::Canvas>()->SortingOrder = SORTING_ORDER;
    auto* toast = root->AddComponent<NotificationToast>();

    Engine::GameObject* banner = Engine::GameObject::Create("Banner", root);
    Engine::RectTransform& rect = banner->Transform();
    rect.AnchorMin = {0, 1};
    rect.AnchorMax = {1, 1};
    rect.Pivot = {0.5f, 1};
    rect.SizeDelta = {-2 * MARGIN, BANNER_HEIGHT};
    rect.AnchoredPosition = {0, -MARGIN};
    auto* background = banner->AddComponent<Engine::Image>();
    background->Color = {0.12f, 0.13f, 0.17f, 0.94f};
    background->RaycastTarget = false; // the game under it keeps its taps
    toast->_title = AddText(*banner, "Title", 52, 42, true);
    toast->_body = AddText(*banner, "Body", 44, -44, false);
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
    const float top = std::clamp((safe.y + safe.height) / screenHeight, 0.0f, 1.0f);
    Engine::RectTransform& rect = _banner->Transform();
    rect.AnchorMin.y = rect.AnchorMax.y = top;
}

void NotificationToast::Enqueue(std::string title, std::string body) {
    _waiting.emplace_back(std::move(title), std::move(body));
    if (!_showing) ShowNext();
}

void NotificationToast::ShowNext() {
    _showing = !_waiting.empty();
    _banner->SetActive(_showing);
    if (!_showing) return;
    _title->Content = std::move(_waiting.front().first);
    _body->Content = std::move(_waiting.front().second);
    _waiting.pop_front();
    _hideAt = Engine::Time::UnscaledTimeSinceStart() + Device::TOAST_SECONDS;
}

void NotificationToast::Update() {
    Device::DeliverDue();
    KeepBelowTheNotch();
    if (_showing && Engine::Time::UnscaledTimeSinceStart() >= _hideAt) ShowNext();
}

} // namespace Notifications
