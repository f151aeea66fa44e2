#pragma once
#include "ads/BaseNetworkAdsManager.h"

namespace Sloshkit {

// The Unity Ads network: starts the SDK with the entry's game id at its first entry and whenever
// the game id changes, then creates or merges its interstitial and rewarded placements. It
// serves no banners: banner units of its entry are ignored.
class UnityAdsManager : public BaseNetworkAdsManager {
public:
    void SetAdsConfig(std::shared_ptr<AdsNetworkConfig> item) override;
    void InitAds() override;

protected:
    void TellConsent(bool personalised) override;
    void SetType() override { adsType = AdsType::Unity; }
};

} // namespace Sloshkit
