#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "sdk/ads/DemoAdService.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Text;
} // namespace Engine

namespace DemoAds {

// What the player sees of the demo ads, on its own canvas above every game canvas
// ("DemoAdOverlayCanvas"): the banner strip at the bottom of SafeArea(), taking only its own
// taps, and one full-screen card at a time that takes all input. A full-screen card sends the
// app's pause hooks while it is up, as a phone does when an ad covers the game. The game fits
// SafeArea() to the device's safe area, as it does for its own canvases; until then it covers
// the screen.
class Overlay : public Engine::Component {
public:
    static constexpr int SORTING_ORDER = 1000;
    static constexpr float BANNER_HEIGHT = 150; // canvas units

    static Overlay& Get(); // made on first use; outlives every scene

    void ShowBanner(const AdPtr& ad);
    void HideBanner(const Ad* ad);
    void ShowFullScreen(const AdPtr& ad);
    // A full-screen ad of `kind` has loaded: the card's art is made now and kept ready while a
    // loaded one waits, so that the frame that shows it does not stall on it.
    void FullScreenLoaded(Format kind);
    void LoadedFullScreenGone(); // one that waited is shown or released
    bool FullScreenShown() const { return static_cast<bool>(_card); }
    bool BannerShown() const { return static_cast<bool>(_banner); }
    float BannerTop() const; // above the bottom of SafeArea(), in canvas units
    Engine::RectTransform& SafeArea() { return *_safeArea; }
    // The full-screen ad ends; a rewarded one that ends completed pays first, or after the close
    // when the settings say so.
    bool End(Ending ending);

protected:
    void Update() override;

private:
    void Build();
    void SendPause();
    // The card's words for an ad of `kind` that has been up `_shownFor` seconds.
    void Label(Format kind);
    void PrepareCard(); // its art made or kept, as it will be drawn
    Engine::RectTransform* _safeArea = nullptr;
    Engine::GameObject* _bannerObject = nullptr;
    Engine::GameObject* _cardObject = nullptr;
    Engine::Text* _cardKind = nullptr;
    Engine::Text* _countdown = nullptr;
    Engine::Button* _close = nullptr;
    AdPtr _banner;
    AdPtr _card;
    double _shownFor = 0;
    bool _rewardEarned = false;
    bool _rewardTold = false;
    bool _pausePending = false;
    int _waitingCards = 0; // loaded full-screen ads not yet shown
    unsigned long long _shownAtFrame = 0;
};

} // namespace DemoAds
