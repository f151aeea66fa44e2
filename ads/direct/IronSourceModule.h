#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "sdk/ironsource/Agent.h"

class AnalyticsController;

namespace Sloshkit {

// Drives the IronSource agent directly, outside the mediation layer: starts every ad kind with its
// own key, keeps one interstitial loaded, shows interstitials and rewarded videos with a callback,
// and shows a banner at the bottom once the one it asked for has loaded. Nothing in the game
// places it. The agent's events are global, so it also hears the mediation layer's IronSource
// ads: a callback runs once, for the show that stored it, and only a banner it asked for is shown.
class IronSourceModule : public Engine::Component {
public:
    bool IsLoadBanner = false; // a banner has loaded; never cleared
    // Set by whoever places the module; without it the shows are not logged.
    Engine::Ref<::AnalyticsController> Analytics;

    // With nothing ready these do nothing: the callback is neither kept nor called.
    void ShowInterstitial(std::function<void()> callback); // `callback` runs a frame after the close
    void ShowRewarded(std::function<void()> callback);     // `callback` runs a frame after the reward
    bool IsInterReady() const;
    bool IsRewardReady() const;
    void RequestInterstitial();
    void LoadBanner();
    void ShowBanner();
    void HideBanner();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void Subscribe();
    void InterstitialClosed();
    void Rewarded();
    void BannerLoaded();
    void CallNextFrame(std::function<void()> callback);

    std::string _ironSourceKeyAndroid = "5a7c19e2";
    // Each is kept only while the show that stored it is under way.
    std::function<void()> _adCallBackInters;
    std::function<void()> _adCallBackRewarded;
    bool _bannerAsked = false; // a banner load of this module has not answered yet
    IronSource::Subscriptions _subscriptions;
};

} // namespace Sloshkit
