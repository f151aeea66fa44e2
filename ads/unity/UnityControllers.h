#pragma once
#include <memory>
#include <optional>
#include <string>

#include "ads/BaseAdsController.h"
#include "sdk/unity/UnityAds.h"

namespace Sloshkit {

// What the two Unity Ads units share. A unit is one placement of the SDK; as a listener it hears
// every callback of every placement, so it acts only on those that name its own. It counts as
// loaded from the SDK's ready for its placement until a show of that placement starts, whichever
// unit asked for it, since several units may name one placement. Only the unit that asked for a
// show logs it and reacts to how it ended.
class UnityController : public BaseAdsController, public UnityAds::Listener, public std::enable_shared_from_this<UnityController> {
public:
    void SetAdsConfig(std::shared_ptr<AdsConfigItem> record) override;
    void Load() override;
    bool Show() override;
    // A changed placement is loaded too: nothing else would ask the SDK for it.
    void ReSet() override;

    void PlacementReady(const std::string& placementId) override;
    void AdsError(const std::string& message) override;
    void ShowStarted(const std::string& placementId) override;
    void ShowFinished(const std::string& placementId, UnityAds::ShowResult result) override;

protected:
    virtual AdsFormat Format() const = 0;
    // How a show this unit asked for ended.
    virtual void Finished(UnityAds::ShowResult) {}

private:
    bool IsPlacement(const std::string& placementId) const { return adsConfig && adsConfig->id == placementId; }
    std::optional<std::string> _shownPlacement; // of this unit's show, until it has finished
};

class UnityInterstitialController : public UnityController {
public:
    void OnLoaded() override;

protected:
    AdsFormat Format() const override { return AdsFormat::Interstitial; }
};

class UnityAdsRewardController : public UnityController {
protected:
    AdsFormat Format() const override { return AdsFormat::RewardVideo; }
    // Finished pays the reward; failed is logged as a failure; skipped gives nothing.
    void Finished(UnityAds::ShowResult result) override;
};

} // namespace Sloshkit
