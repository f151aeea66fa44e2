#include "sdk/ads/DemoAdOverlay.h"

#include <cmath>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Recorder.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace DemoAds {
namespace {

struct State {
    Engine::Ref<Overlay> Instance;
};

Engine::GameObject* Make(const std::string& name, Engine::GameObject& parent, Engine::Vector2 size, Engine::Vector2 anchor,
                         Engine::Vector2 position = {0, 0}) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    object->Transform().AnchorMin = object->Transform().AnchorMax = anchor;
    object->Transform().SizeDelta = size;
    object->Transform().AnchoredPosition = position;
    return object;
}

Engine::Image* AddImage(Engine::GameObject& object, const std::string& sprite, Engine::Color color = Engine::Color::White()) {
    auto* image = object.AddComponent<Engine::Image>();
    image->Sprite = Engine::Resources::LoadSprite(sprite);
    image->Color = color;
    return image;
}

Engine::Text* AddText(Engine::GameObject& parent, const std::string& name, const std::string& content, float size, Engine::Vector2 box,
                      Engine::Vector2 position) {
    auto* text = Make(name, parent, box, {0.5f, 0.5f}, position)->AddComponent<Engine::Text>();
    text->Content = content;
    text->FontSize = size;
    text->Bold = true;
    text->Color = Engine::Color::White();
    return text;
}

} // namespace

Overlay& Overlay::Get() {
    State& state = Engine::World::Current().Get<State>();
    if (!state.Instance) {
        Engine::GameObject* root = Engine::GameObject::Create("DemoAdOverlayCanvas");
        Engine::SceneManager::DontDestroyOnLoad(root);
        root->AddComponent<Engine::Canvas>()->SortingOrder = SORTING_ORDER;
        state.Instance = root->AddComponent<Overlay>();
        state.Instance->Build();
    }
    return *state.Instance;
}

void Overlay::Build() {
    Engine::GameObject& root = GetGameObject();

    // The strip: stretched across the screen, its bottom on the bottom of the safe area.
    _bannerObject = Make("Banner", root, {0, BANNER_HEIGHT}, {0.5f, 0});
    _bannerObject->Transform().AnchorMin = {0, 0};
    _bannerObject->Transform().AnchorMax = {1, 0};
    _bannerObject->Transform().Pivot = {0.5f, 0};
    AddImage(*_bannerObject, "Sprites/ads/demo_banner");
    auto* bannerTap = _bannerObject->AddComponent<Engine::Button>();
    Engine::Ref<Overlay> self(this);
    bannerTap->AddListener([self] {
        if (self && self->_banner) self->_banner->Deliver([](const Events& events) {
            if (events.Clicked) events.Clicked();
        });
        if (self && self->_banner) Record("click", *self->_banner);
    });
    AddText(*_bannerObject, "Label", "Demo ad", 56, {600, 100}, {0, 0});
    _bannerObject->SetActive(false);

    // The card: a shield over the whole screen that takes every tap, and the ad on it.
    _cardObject = Engine::GameObject::Create("Card", &root);
    _cardObject->Transform().StretchToParent();
    AddImage(*_cardObject, "Sprites/ui/pixel", {0.05f, 0.05f, 0.1f, 0.92f});
    Engine::GameObject* panel = Make("Panel", *_cardObject, {900, 1300}, {0.5f, 0.5f});
    AddImage(*panel, "Sprites/ads/demo_card")->RaycastTarget = false;
    AddText(*panel, "Title", "Demo ad", 96, {800, 120}, {0, 500});
    _cardKind = AddText(*panel, "Kind", "", 48, {800, 80}, {0, 400});
    _countdown = AddText(*panel, "Countdown", "", 56, {800, 90}, {0, -420});
    Engine::GameObject* close = Make("ButtonClose", *panel, {120, 120}, {1, 1}, {-70, -70});
    AddImage(*close, "Sprites/ui/button_round", {0.2f, 0.2f, 0.3f, 1});
    AddImage(*Make("Icon", *close, {72, 72}, {0.5f, 0.5f}), "Sprites/ui/icon_close")->RaycastTarget = false;
    _close = close->AddComponent<Engine::Button>();
    _close->AddListener([self] {
        if (self) self->End(self->_rewardEarned ? Ending::Completed : Ending::Closed);
    });
    _cardObject->SetActive(false);
}

float Overlay::BannerTop() const {
    return _banner ? BANNER_HEIGHT : 0; // the strip stands on the safe area's bottom edge
}

void Overlay::Place() {
    auto* canvas = GetComponent<Engine::Canvas>();
    float perUnit = canvas ? canvas->PixelsPerUnit() : 1;
    float safeBottom = Engine::Platform::Current().SafeArea().y;
    _bannerObject->Transform().AnchoredPosition = {0, perUnit > 0 ? safeBottom / perUnit : 0};
}

void Overlay::ShowBanner(const AdPtr& ad) {
    if (_banner != ad) Record("show", *ad);
    _banner = ad;
    Place();
    _bannerObject->SetActive(true);
}

void Overlay::HideBanner(const Ad* ad) {
    if (!_banner || _banner.get() != ad) return;
    Record("hide", *ad);
    _banner = nullptr;
    _bannerObject->SetActive(false);
}

void Overlay::ShowFullScreen(const AdPtr& ad) {
    _card = ad;
    _shownFor = 0;
    _rewardEarned = false;
    _cardKind->Content = ad->Kind() == Format::Rewarded ? "Rewarded video" : "Interstitial";
    _cardObject->SetActive(true);
    _shownAtFrame = Engine::Time::FrameCount();
    _pausePending = true; // the app hears of it once the tap that asked has finished
    Update();
}

void Overlay::SendPause() {
    _pausePending = false;
    Engine::Recorder::Add("app-pause", "true");
    Engine::Runtime::Pause(true);
}

bool Overlay::End(Ending ending) {
    if (!_card) return false;
    AdPtr ad = std::move(_card);
    _card = nullptr;
    if (ending == Ending::Completed && ad->Kind() == Format::Rewarded && !_rewardEarned) ad->EarnReward();
    _cardObject->SetActive(false);
    if (_pausePending) SendPause();
    Engine::Recorder::Add("app-pause", "false");
    Engine::Runtime::Pause(false);
    ad->Finish(ending);
    return true;
}

void Overlay::Update() {
    if (_banner) Place();
    if (!_card) return;
    if (_pausePending && Engine::Time::FrameCount() != _shownAtFrame) SendPause();
    _shownFor += Engine::Time::UnscaledDeltaTime();
    const Settings& settings = Service::Current();
    if (_card->Kind() == Format::Rewarded) {
        double left = settings.RewardSeconds - _shownFor;
        if (left <= 0 && !_rewardEarned) {
            _rewardEarned = true;
            _card->EarnReward();
        }
        _countdown->Content = _rewardEarned ? "Reward earned" : "Reward in " + std::to_string(static_cast<int>(std::ceil(left)));
        _close->GetGameObject().SetActive(true); // closing early forfeits the reward
    } else {
        double left = settings.CloseButtonSeconds - _shownFor;
        _countdown->Content = left > 0 ? "Close in " + std::to_string(static_cast<int>(std::ceil(left))) : "";
        _close->GetGameObject().SetActive(left <= 0);
    }
}

} // namespace DemoAds
