#pragma once
#include "ads/BaseNetworkAdsManager.h"

namespace Sloshkit {

// The "facebook" entry: its units keep the base behaviour, load nothing and never show, so the
// ads manager always moves on to the next network.
class FacebookBannerController : public BaseAdsController {};
class FaceInterstitialController : public BaseAdsController {};
class FaceRewardController : public BaseAdsController {};

class FacebookAdsManager : public BaseNetworkAdsManager {
public:
    void SetAdsConfig(std::shared_ptr<AdsNetworkConfig> item) override {
        BaseNetworkAdsManager::SetAdsConfig(std::move(item));
        GetListInterstitialAds<FaceInterstitialController>();
        GetListBannerAds<FacebookBannerController>();
        GetListRewardAds<FaceRewardController>();
    }

protected:
    void SetType() override { adsType = AdsType::Facebook; }
};

} // namespace Sloshkit
