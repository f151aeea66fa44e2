#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

// The game's one door to advertisements: a minimum game time between two interstitials in front
// of the ads manager.
class AdsController : public Engine::Component {
public:
    float TimeWatchAds = 0; // game seconds since the last interstitial shown
    bool IsShowInter = false;

    bool AvaiWatchInter() const;
    void SetBannerShow(bool isShow);
    void ShowInterstitial(const std::string& pointShow);
    // `unityAction` runs later, only when the player has earned the reward.
    void ShowRewarded(const std::string& pointShow, std::function<void()> unityAction);
    // Where the banner's top edge is, in canvas units above the safe area's bottom; 0 without
    // one. Controls that sit at the bottom of the safe area keep above it.
    static float BannerTop();

protected:
    void Start() override;
    void Update() override;
};
