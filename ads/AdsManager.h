#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ads/BaseNetworkAdsManager.h"
#include "shell/Singleton.h"

namespace Sloshkit {

// The mediation core: walks the active networks in priority order and stops at the first that
// shows a unit of the placement. Until an ads set-up document is applied it is not ready, and
// every show request gets no ad and is not counted.
class AdsManager : public Singleton<AdsManager> {
public:
    static inline const std::string ADS_GOOGLE = "google";
    static inline const std::string ADS_FACEBOOK = "facebook";
    static inline const std::string ADS_IRONSOURCE = "ironsource";
    static inline const std::string ADS_UNITY = "unity";

    int32_t CountRewardVideoVaild = 0;
    bool IsInited = false;

    void ShowBanner();
    void HideBanner();
    bool ShowInterstitial(const std::string& pointShow, float time);
    bool ShowReward(const std::string& pointShow, std::function<void()> action);
    bool IsHasRewardVideo() const { return CountRewardVideoVaild > 0; }

    int32_t TotalCountShowFullAds() const { return _totalCountShowFullAds; }

protected:
    void Start() override;

private:
    std::mutex lockObj;
    std::vector<Engine::Ref<BaseNetworkAdsManager>> networkAdsManagers;
    int32_t minLevelShowAds = 1;
    int32_t stepShowFullAds = 1;
    int32_t _totalCountShowFullAds = 0;
    bool isShowBanner = false;
};

} // namespace Sloshkit
