#pragma once
#include <memory>
#include <string>

// Stand-in for the Unity Ads SDK, served by the demo ad service. The game's placements are the
// ones a new Unity Ads project has: "Interstitial_Android" and "Interstitial_iOS" (interstitials),
// "Rewarded_Android" and "Rewarded_iOS" (rewarded videos); any other id is unknown. A placement
// loads when asked, and by itself again after each show and some time after a failed load, so
// "ready" may be heard many times. Every listener hears every callback, always later and on the
// main thread, whatever thread the demo service answered on.
namespace UnityAds {

inline const std::string NETWORK = "unity";

enum class ShowResult { Failed,
                        Skipped,
                        Finished };

class Listener {
public:
    virtual ~Listener() = default;
    virtual void PlacementReady(const std::string& placementId) = 0;
    // Says nothing of which placement failed: a load that failed and an unknown id both end here.
    virtual void AdsError(const std::string& message) = 0;
    virtual void ShowStarted(const std::string& placementId) = 0;
    virtual void ShowFinished(const std::string& placementId, ShowResult result) = 0;
};

class Advertisement {
public:
    // A failed load is tried again by the SDK after this long (real time).
    static constexpr double RETRY_SECONDS = 30;

    // Recorded as the demo service's "ad-init unity"; a later call with another game id starts again.
    static void Initialize(const std::string& gameId, bool testMode);
    static const std::string& GameId();
    static bool IsTestMode();

    // The user's consent to personalised ads (the SDK's "gdpr.consent" metadata), for every load
    // from now on; until set, ads are personalised.
    static void SetConsent(bool personalised);
    // Held weakly: a listener that is gone hears nothing. Adding one twice adds it once.
    static void AddListener(const std::weak_ptr<Listener>& listener);
    // Ready follows once it has loaded (at once if it already has); an error if it is unknown,
    // the SDK is not initialised, or the load fails.
    static void Load(const std::string& placementId);
    static bool IsReady(const std::string& placementId);
    // Started, then finished with the player's result: watched to the end or closed after the
    // reward, finished; skipped, or a rewarded video closed early, skipped; not ready, failed.
    static void Show(const std::string& placementId);
};

} // namespace UnityAds
