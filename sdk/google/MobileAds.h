#pragma once
#include <string>
#include <vector>

#include "sdk/ads/DemoAdService.h"

// Stand-in for the AdMob SDK, served by the demo ad service: one start per application id, and
// one ad object per load (banner views at the bottom with the smart size, interstitials,
// rewarded ads) that loads once and shows once.
namespace GoogleMobileAds {

inline const std::string NETWORK = "google";

class MobileAds {
public:
    static void Initialize(const std::string& appId) { DemoAds::Service::Initialize(NETWORK, appId); }
};

using AdEvents = DemoAds::Events;

// What a load asks for: the devices that get test ads, in the order they were added, and whether
// the ad may be personalised (the SDK's non-personalised-ads extra).
class AdRequest {
public:
    // An id that is not 32 upper-case hex digits is logged and left out, as the SDK ignores it.
    AdRequest& AddTestDevice(const std::string& deviceId);
    const std::vector<std::string>& TestDevices() const { return _testDevices; }
    AdRequest& SetNonPersonalizedAds(bool nonPersonalized) {
        _nonPersonalized = nonPersonalized;
        return *this;
    }
    bool NonPersonalizedAds() const { return _nonPersonalized; }

private:
    std::vector<std::string> _testDevices;
    bool _nonPersonalized = false;
};

// An ad object of one unit id; `placement` only labels what the demo service records.
template <DemoAds::Format F> class MobileAd {
public:
    MobileAd(const std::string& adUnitId, const std::string& placement, AdEvents events)
        : _ad(DemoAds::Service::Create(NETWORK, adUnitId, placement, F, std::move(events))) {
        _ad->SetVisibleOnLoad(F == DemoAds::Format::Banner); // a banner view shows once loaded, until hidden
    }
    MobileAd(const MobileAd&) = delete;
    MobileAd& operator=(const MobileAd&) = delete;
    ~MobileAd() { _ad->Release(); }

    void LoadAd(AdRequest request) {
        _request = std::move(request);
        _ad->Load(!_request.NonPersonalizedAds());
    }
    const AdRequest& LastRequest() const { return _request; }
    bool IsLoaded() const { return _ad->IsLoaded(); }
    bool IsLoading() const { return _ad->IsLoading(); }
    bool IsShown() const { return _ad->Status() == DemoAds::Ad::State::Shown; }
    bool Show() { return _ad->Show(); } // false when refused: not loaded, or another ad on screen
    void Hide() { _ad->Hide(); }

private:
    DemoAds::AdPtr _ad;
    AdRequest _request;
};

using BannerView = MobileAd<DemoAds::Format::Banner>;
using InterstitialAd = MobileAd<DemoAds::Format::Interstitial>;
using RewardedAd = MobileAd<DemoAds::Format::Rewarded>;

} // namespace GoogleMobileAds
