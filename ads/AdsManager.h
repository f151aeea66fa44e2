#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsConfigData.h"
#include "ads/BaseNetworkAdsManager.h"
#include "ads/Tracking.h"
#include "shell/base/Singleton.h"

namespace Sloshkit {

// The mediation core: applies each ads set-up document by ordering the active networks by
// priority, and walks them for every request, stopping at the first that shows a unit of the
// placement. Until a document is applied it is not ready, and every show request gets no ad and
// is not counted.
class AdsManager : public Singleton<AdsManager> {
public:
    static inline const std::string ADS_GOOGLE = "google";
    static inline const std::string ADS_FACEBOOK = "facebook";
    static inline const std::string ADS_IRONSOURCE = "ironsource";
    static inline const std::string ADS_UNITY = "unity";
    // The remote-configuration key of the ads set-up; the manager gives it its check.
    static inline const std::string REMOTE_KEY = "Ads";

    // The four network managers, set in the scene. An unset one is skipped when a document names it.
    Engine::Ref<BaseNetworkAdsManager> facebookAdsManager;
    Engine::Ref<BaseNetworkAdsManager> googleAds;
    Engine::Ref<BaseNetworkAdsManager> ironSource;
    Engine::Ref<BaseNetworkAdsManager> unityAdsManager;

    std::shared_ptr<TrackingNameData> trackingNameData;    // the packaged "AdsTracking", read at start
    std::weak_ptr<BaseAdsController> FirstInterstitialAds; // the first interstitial that loaded
    bool IsInited = false;

    // `configData` may be null. A null document or one without networks changes the set-up not
    // at all; online it also leaves the manager not ready. Until the player has answered whether
    // ads may be personalised, the latest document waits, and no network starts or loads.
    void ProgressAdsConfig(const std::shared_ptr<AdsConfigData>& configData);

    void ShowBanner();
    void HideBanner();
    bool ShowInterstitial(const std::string& pointShow, float time);
    // `action` runs later, at most once, when the player earns the reward.
    bool ShowReward(const std::string& pointShow, std::function<void()> action);
    // Some network has a rewarded unit loaded now. Counted from the units themselves: a count kept
    // from load and reward events stays raised after a video closed early.
    bool IsHasRewardVideo() const;
    bool IsHasRewardVideo(const std::string& name) const;
    void ShowFirstinterstitialAds();

    // Told by the units: full-screen ads on screen now.
    void FullScreenBegan() { ++_fullScreenUp; }
    void FullScreenEnded() { _fullScreenUp = _fullScreenUp > 0 ? _fullScreenUp - 1 : 0; }
    bool FullScreenShown() const { return _fullScreenUp > 0; }
    // A banner unit loaded: while the banner is wanted and no other network holds it, it goes up.
    void BannerLoaded(const BaseAdsController& unit);

    int32_t TotalCountShowFullAds() const { return _totalCountShowFullAds; }
    int32_t MinLevelShowAds() const { return minLevelShowAds; }
    // The pacing keys of the latest document with networks.
    const AdsPacing& Pacing() const { return _pacing; }
    int32_t StepShowFullAds() const { return stepShowFullAds; }
    const std::vector<Engine::Ref<BaseNetworkAdsManager>>& Networks() const { return networkAdsManagers; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<BaseNetworkAdsManager>* SlotFor(const std::optional<std::string>& network);
    void Apply(const std::shared_ptr<AdsConfigData>& configData);
    // The player answered the ads question: a waiting document is applied, and every network is
    // told the answer for its next requests.
    void AdsAnswered();
    // The banner walk. Before a network whose banner is ready is asked, the banner of the network
    // that holds it now is hidden, so a phone never shows two.
    void WalkBanner();

    // There is no lock around applying a document: everything runs on the main thread, and a
    // network's SetAdsConfig may start an SDK that calls straight back into this manager, which a
    // held thread lock would deadlock on while guarding nothing.
    std::vector<Engine::Ref<BaseNetworkAdsManager>> networkAdsManagers;
    int32_t minLevelShowAds = 1;
    int32_t stepShowFullAds = 1;
    int32_t _totalCountShowFullAds = 0;
    AdsPacing _pacing;
    bool isShowBanner = false;
    BaseNetworkAdsManager* _bannerHolder = nullptr; // whose banner is up
    std::shared_ptr<AdsConfigData> _waiting;        // for the player's answer
    bool _waitingNull = false;                      // a null document waits
    int _fullScreenUp = 0;
};

} // namespace Sloshkit
