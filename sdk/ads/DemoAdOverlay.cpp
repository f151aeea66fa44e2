/*
 * Draws the demo ads on one canvas that survives scene loads: a banner strip and a full-screen
 * card, each holding the ad it currently shows. A loaded full-screen ad gets the card prepared
 * while still hidden; showing it starts a timer that Update advances each frame to drive the
 * countdown, the close button and the reward. End takes the card down, resumes the app and reports
 * the ending to the ad. The app's pause is held back to a later frame, but is always sent before
 * the matching resume.
 */
#include "sdk/ads/DemoAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/Recorder.h"
#include "engine/loop/Runtime.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateBuilder.h"
#include "engine/ui/Text.h"

namespace DemoAds {
namespace {
using namespace Engine::TemplateBuilder;

// Kept in the current World, so each World has its own overlay.
struct State {
    Engine::Ref<Overlay> Instance;
};

} // namespace

Overlay& Overlay::Get() {
    State& state = Engine::World::Current().Get<State>();
    // The reference is tested on each call, so the overlay is built on first use and again if the
    // reference no longer holds one.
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

    // The strip: across the safe area, on its bottom edge. Its backing stretches with the screen's
    // width; the art on it keeps its shape, centred.
    _safeArea = &Stretched("SafeArea", root)->Transform();
    _bannerObject = Strip("Banner", _safeArea->GetGameObject(), 0, BANNER_HEIGHT);
    _bannerObject->Transform().Pivot = {0.5f, 0};
    auto* bannerTap = AddButton(*_bannerObject, "Sprites/ads/demo_banner_back");
    auto* art = AddImage(*Stretched("Art", *_bannerObject), "Sprites/ads/demo_banner");
    art->PreserveAspect = true;
    art->RaycastTarget = false;
    // The listeners capture a checked reference instead of a bare this, so a tap that arrives
    // after the overlay is gone does nothing.
    Engine::Ref<Overlay> self(this);
    bannerTap->AddListener([self] {
        if (self && self->_banner) self->_banner->Deliver([](const Events& events) {
            if (events.Clicked) events.Clicked();
        });
        // Checked again because the Clicked handler may have hidden the banner, which clears
        // _banner.
        if (self && self->_banner) Record("click", *self->_banner);
    });
    AddText(*Child("Label", *_bannerObject, {600, 100}), "Demo ad", {.FontSize = 56, .Bold = true});
    _bannerObject->SetActive(false);

    // The card: a shield over the whole screen that takes every tap, and the ad on it.
    _cardObject = Stretched("Card", root);
    AddImage(*_cardObject, "Sprites/ui/pixel", {0.05f, 0.05f, 0.1f, 0.92f});
    Engine::GameObject* panel = Child("Panel", *_cardObject, {900, 1300});
    AddImage(*panel, "Sprites/ads/demo_card")->RaycastTarget = false;
    AddText(*Child("Title", *panel, {800, 120}, {0, 500}), "Demo ad", {.FontSize = 96, .Bold = true});
    _cardKind = AddText(*Child("Kind", *panel, {800, 80}, {0, 400}), "", {.FontSize = 48, .Bold = true});
    _countdown = AddText(*Child("Countdown", *panel, {800, 90}, {0, -420}), "", {.FontSize = 56, .Bold = true});
    Engine::GameObject* close = Child("ButtonClose", *panel, {120, 120}, {-70, -70}, {1, 1});
    _close = AddButton(*close, "Sprites/ui/button_round", {0.2f, 0.2f, 0.3f, 1});
    AddImage(*Child("Icon", *close, {72, 72}), "Sprites/ui/icon_close")->RaycastTarget = false;
    _close->AddListener([self] {
        // An interstitial never sets _rewardEarned, so its close button ends it as Closed; a
        // rewarded ad counts as Completed only once its countdown has run out.
        if (self) self->End(self->_rewardEarned ? Ending::Completed : Ending::Closed);
    });
    _cardObject->SetActive(false);
}

float Overlay::BannerTop() const {
    return _banner ? BANNER_HEIGHT : 0; // the strip stands on the safe area's bottom edge
}

void Overlay::ShowBanner(const AdPtr& ad) {
    // Showing the ad that is already up records nothing new.
    if (_banner != ad) Record("show", *ad);
    _banner = ad;
    _bannerObject->SetActive(true);
}

void Overlay::HideBanner(const Ad* ad) {
    // Only the ad on the strip can take it down; a late hide from one that was replaced is
    // ignored.
    if (!_banner || _banner.get() != ad) return;
    Record("hide", *ad);
    _banner = nullptr;
    _bannerObject->SetActive(false);
}

void Overlay::FullScreenLoaded(Format kind) {
    ++_waitingCards;
    if (_card) return; // the card is up with the shown ad's words; it is kept ready once it goes
    // The timer is reset before labelling so that the card is prepared with the full countdown,
    // the words it will open with.
    _shownFor = 0;
    _rewardEarned = false;
    Label(kind);
    PrepareCard();
}

// Clamped at zero, because ShowFullScreen also calls this and an ad may be shown without having
// been counted as waiting.
void Overlay::LoadedFullScreenGone() { _waitingCards = std::max(_waitingCards - 1, 0); }

void Overlay::PrepareCard() {
    if (Engine::Platform::IsInstalled()) Engine::Platform::Current().PrepareToDraw(*_cardObject);
}

void Overlay::ShowFullScreen(const AdPtr& ad) {
    _card = ad;
    _shownFor = 0;
    _rewardEarned = false;
    _rewardTold = false;
    LoadedFullScreenGone();
    Label(ad->Kind());
    _cardObject->SetActive(true);
    _shownAtFrame = Engine::Time::FrameCount();
    _pausePending = true; // the app hears of it once the tap that asked has finished
    // Runs at once so the card is right in its first frame. The frame number still equals
    // _shownAtFrame, so this call cannot send the pause.
    Update();
}

void Overlay::SendPause() {
    _pausePending = false;
    Engine::Recorder::Add("app-pause", "true");
    Engine::Runtime::Pause(true);
}

bool Overlay::End(Ending ending) {
    if (!_card) return false;
    // The ad moves to a local that keeps it alive through the callbacks below, and with _card
    // empty a nested End returns false instead of finishing the ad twice.
    AdPtr ad = std::move(_card);
    _card = nullptr;
    // A reward is still owed if Update has not told it, either because it is set to come after
    // closing or because the ad was completed before the countdown ended.
    const bool owed = ending == Ending::Completed && ad->Kind() == Format::Rewarded && !_rewardTold;
    const std::optional<double> later = Service::Current().RewardAfterCloseSeconds;
    if (owed && !later) ad->EarnReward();
    _cardObject->SetActive(false);
    // A card closed before its pause went out sends it now, so the app sees pause and resume as a
    // pair.
    if (_pausePending) SendPause();
    Engine::Recorder::Add("app-pause", "false");
    Engine::Runtime::Pause(false);
    // Finish comes after the resume, so its handlers run with the app unpaused; a reward without a
    // delay has been told before it.
    ad->Finish(ending);
    // The ad object is held until it has told its reward, as an SDK keeps its own.
    if (owed && later) Engine::Timers::After(
        *later, Engine::Ref<Engine::Object>(), [ad] { ad->EarnReward(); }, Engine::TimerClock::Real);
    return true;
}

void Overlay::Label(Format kind) {
    const Settings& settings = Service::Current();
    _cardKind->Content = kind == Format::Rewarded ? "Rewarded video" : "Interstitial";
    if (kind == Format::Rewarded) {
        const double left = settings.RewardSeconds - _shownFor;
        // Rounded up, so with 5 seconds set and 1.2 shown, 3.8 left reads as 4, and 0 is not shown
        // while time remains.
        _countdown->Content = _rewardEarned ? "Reward earned" : "Reward in " + std::to_string(static_cast<int>(std::ceil(left)));
        _close->GetGameObject().SetActive(true); // closing early forfeits the reward
    } else {
        const double left = settings.CloseButtonSeconds - _shownFor;
        _countdown->Content = left > 0 ? "Close in " + std::to_string(static_cast<int>(std::ceil(left))) : "";
        // Unlike a rewarded ad, an interstitial cannot be closed by its button until the countdown
        // is over.
        _close->GetGameObject().SetActive(left <= 0);
    }
}

void Overlay::Update() {
    // Asked every frame, so that what was made stays while the ad waits to be shown.
    if (!_card && _waitingCards > 0) PrepareCard();
    if (!_card) return;
    if (_pausePending && Engine::Time::FrameCount() != _shownAtFrame) SendPause();
    // Unscaled time keeps the countdown independent of the game's time scale.
    _shownFor += Engine::Time::UnscaledDeltaTime();
    const Settings& settings = Service::Current();
    if (_card->Kind() == Format::Rewarded && settings.RewardSeconds - _shownFor <= 0 && !_rewardEarned) {
        _rewardEarned = true;
        // With a delay configured, the reward counts as earned but not told, which leaves End to
        // deliver it after closing.
        _rewardTold = !settings.RewardAfterCloseSeconds;
        if (_rewardTold) _card->EarnReward();
    }
    Label(_card->Kind());
}

} // namespace DemoAds
