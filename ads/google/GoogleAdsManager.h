#pragma once
#include "ads/BaseNetworkAdsManager.h"

namespace Sloshkit {

// The AdMob network: starts the SDK at its first entry and whenever the application id changes,
// then creates or merges its interstitial, banner and rewarded units.
class GoogleAdsManager : public BaseNetworkAdsManager {
public:
    void SetAdsConfig(std::shared_ptr<AdsNetworkConfig> item) override;
    void InitAds() override;

protected:
    void SetType() override { adsType = AdsType::Google; }
};

} // namespace Sloshkit
