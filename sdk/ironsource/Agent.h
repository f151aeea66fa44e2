#pragma once
#include <initializer_list>
#include <map>
#include <string>

#include "sdk/ads/DemoAdService.h"
#include "sdk/ironsource/Events.h"

namespace Engine {
class World;
}

// Stand-in for the IronSource mediation SDK, served by the demo ad service. There is one agent for
// the whole process and its events name no ad unit: every subscriber hears every event, whoever
// asked for the ad. Each ad kind is initialised on its own, once; a later init of that kind with
// another key is logged and ignored. Rewarded videos load by themselves once that kind is
// initialised (again after each show, and again RETRY_SECONDS after a failed load); there is one
// interstitial and one banner at a time, loaded on request.
//
// Events are raised on the main thread, on a later frame than the call or the demo event that
// caused them. Every call is recorded as "ironsource-CALL" with what it names ("ironsource-init"
// "rewarded", "ironsource-load" "interstitial", "ironsource-show" "rewarded", "ironsource-pause"
// "true", ...), and the ads as the demo service records them. The ad objects are the units "DefaultBanner", "DefaultInterstitial" and
// "DefaultRewardedVideo" labelled "ironsource", so `ad-fill ironsource never` stops the network.
//
// The demo cards take no taps on the ad itself, so the full-screen clicked events and the banner's
// screen presented, dismissed and left-application events are never raised.
namespace IronSource {

inline const std::string NETWORK = "ironsource";
inline const std::string DEFAULT_REWARDED_PLACEMENT = "DefaultRewardedVideo";

enum class AdUnit { RewardedVideo,
                    Interstitial,
                    Banner };
enum class BannerSize { Smart };
enum class BannerPosition { Bottom };

struct Error {
    std::string Description;
};
struct Placement {
    std::string Name;
};

struct AgentEvents {
    Event<> RewardedVideoAdOpened;
    Event<> RewardedVideoAdClosed;
    Event<bool> RewardedVideoAvailabilityChanged;
    Event<> RewardedVideoAdStarted;
    Event<> RewardedVideoAdEnded;
    Event<Placement> RewardedVideoAdRewarded;
    Event<Error> RewardedVideoAdShowFailed;
    Event<Placement> RewardedVideoAdClicked;

    Event<> InterstitialAdReady;
    Event<Error> InterstitialAdLoadFailed;
    Event<> InterstitialAdShowSucceeded;
    Event<Error> InterstitialAdShowFailed;
    Event<> InterstitialAdClicked;
    Event<> InterstitialAdOpened;
    Event<> InterstitialAdClosed;

    Event<> BannerAdLoaded;
    Event<Error> BannerAdLoadFailed;
    Event<> BannerAdClicked;
    Event<> BannerAdScreenPresented;
    Event<> BannerAdScreenDismissed;
    Event<> BannerAdLeftApplication;
};

class Agent {
public:
    static constexpr double RETRY_SECONDS = 10; // real time, after a rewarded video failed to load
    static constexpr double WATCH_SECONDS = 1;  // real time, between two looks at the network

    static Agent& Get(); // of the engine world
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    AgentEvents Events;

    // Writes every event it raises to the game's log.
    void SetAdaptersDebug(bool enabled);
    void Init(const std::string& appKey); // every kind
    void Init(const std::string& appKey, std::initializer_list<AdUnit> units);
    // Writes which kinds are initialised to the game's log.
    void ValidateIntegration();
    // On resume the agent tells the rewarded video's availability again.
    void SetPaused(bool paused);
    // Whether the user lets ads be personalised, for every load from now on (until set, they are).
    void SetConsent(bool personalised);

    void LoadBanner(BannerSize size, BannerPosition position);
    void DisplayBanner(); // a loaded banner only
    void HideBanner();

    void LoadInterstitial(); // while one loads, nothing more; when one is ready, ready again
    bool IsInterstitialReady() const;
    void ShowInterstitial();

    bool IsRewardedVideoAvailable() const; // loaded, and the network reachable
    void ShowRewardedVideo();

private:
    friend class Engine::World;
    Agent();

    bool Initialised(AdUnit unit) const { return _keys.contains(unit); }
    void Record(const std::string& call, const std::string& detail) const;
    template <typename... Args> void Raise(const char* name, Event<Args...>& event, const Args&... args);
    // Raised by the demo service, and by a show with nothing to show.
    static void InterstitialShowFailed(Agent& agent, const Error& error);
    static void VideoShowFailed(Agent& agent, const Error& error);
    void LoadVideo();
    void RetryVideo();
    void Watch();
    // Raises the availability when it differs from what was told last (always, when `again`).
    void TellAvailability(bool again = false);

    std::map<AdUnit, std::string> _keys; // the initialised kinds
    bool _debug = false;
    bool _personalised = true;
    bool _told = false; // the availability last raised
    DemoAds::AdPtr _banner;
    DemoAds::AdPtr _interstitial;
    DemoAds::AdPtr _video;
};

} // namespace IronSource
