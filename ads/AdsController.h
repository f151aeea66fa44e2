#pragma once
#include <deque>
#include <functional>
#include <limits>
#include <string>

#include "engine/scene/Component.h"
#include "engine/time/WallClock.h"

// The game's one door to advertisements. In front of the ads manager it keeps a minimum game time
// between two interstitials, counted from the close of the last one, and the player-first pacing
// of the ads set-up: no interstitial below a level, none for a while after a rewarded video, and
// at most so many per session and per hour. Its clocks stand while a full-screen ad is up.
class AdsController : public Engine::Component {
public:
    float TimeWatchAds = 0;                                           // game seconds since the last interstitial closed
    float TimeSinceRewarded = std::numeric_limits<float>::infinity(); // since the last rewarded video closed
    bool IsShowInter = false;

    // The minimum gap alone.
    bool AvaiWatchInter() const;
    // The level the player sees (one-based), which the minimum level is measured on.
    static int LevelShown();
    // Every rule a request must pass to reach the ads manager (and count for its step).
    bool InterstitialAllowed(int levelShown = LevelShown()) const;
    void SetBannerShow(bool isShow);
    // `levelShown`: the level the request is made on, when the record has already moved past it
    // (Next after a win, which is kept at the win).
    void ShowInterstitial(const std::string& pointShow, int levelShown = LevelShown());
    // `unityAction` runs later, only when the player has earned the reward; the progress is saved
    // right after it.
    void ShowRewarded(const std::string& pointShow, std::function<void()> unityAction);
    // Where the banner's top edge is, in canvas units above the safe area's bottom; 0 without
    // one. Controls that sit at the bottom of the safe area keep above it.
    static float BannerTop();

protected:
    void Start() override;
    void Update() override;

private:
    int ShownThisSession() const;
    int ShownThisHour() const;

    int _session = 0; // of the count below
    int _shownInSession = 0;
    std::deque<Engine::WallClock::TimePoint> _shownTimes; // of the last hour
};
