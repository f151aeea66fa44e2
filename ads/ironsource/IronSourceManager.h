#pragma once
#include "ads/BaseNetworkAdsManager.h"

namespace Sloshkit {

// The IronSource network: one global agent, so the units' ids are not used. It starts the agent's
// three ad kinds at its first entry and whenever the application key changes, creates or merges
// its interstitial, banner and rewarded units, and tells the agent when the app pauses or resumes.
class IronSourceManager : public BaseNetworkAdsManager {
public:
    void SetAdsConfig(std::shared_ptr<AdsNetworkConfig> item) override;
    void InitAds() override;

protected:
    void TellConsent(bool personalised) override;
    void SetType() override { adsType = AdsType::IronSource; }
    void OnApplicationPause(bool paused) override;
};

} // namespace Sloshkit
