#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "ads/BaseAdsController.h"
#include "sdk/google/MobileAds.h"

namespace Sloshkit {

// The request every AdMob load makes: the build's two test devices, in a fixed order.
GoogleMobileAds::AdRequest TestDeviceRequest();

// What the three AdMob units share: a new SDK ad object per load (the replaced one released, so
// its late events are dropped), no second load while one is in flight, invalid units never
// requested, and every SDK event handed to the main thread before it touches game state.
template <typename AdObject> class GoogleController : public BaseAdsController, public std::enable_shared_from_this<GoogleController<AdObject>> {
public:
    void SetAdsConfig(std::shared_ptr<AdsConfigItem> record) override;
    void Load() override;
    void ReSet() override;
    void Destroy() override { _ad.reset(); }
    const AdObject* AdObjectForTests() const { return _ad.get(); }
    uint64_t Generation() const { return _generation; }
    // A full-screen ad's close: the show ends, the shown ad is kept (it may still tell its reward)
    // until the next close, and a new one loads.
    void Closed();
    // The SDK's loaded event: the banner is marked loaded before it is logged, the others after.
    void Loaded(bool markFirst) {
        if (markFirst) isLoaded = true;
        OnLoaded();
        isLoaded = true;
    }

protected:
    virtual AdsFormat Format() const = 0;
    virtual GoogleMobileAds::AdEvents Subscribe() = 0;
    // An SDK event handler that runs `handler` on the main thread, if this object's ad is still current.
    std::function<void()> OnMain(std::function<void(GoogleController&)> handler);
    // The same for what a shown ad tells after its close, when a new ad may already be loading:
    // it runs as long as the controller lives.
    std::function<void()> OnMainAfterShow(std::function<void(GoogleController&)> handler);

    // A banner's or an interstitial's events: they differ only in when the unit counts as loaded.
    GoogleMobileAds::AdEvents ViewEvents(bool markLoadedFirst);
    // Puts the loaded interstitial or rewarded ad on screen; false when none is loaded (a load
    // starts) or the SDK refuses it (another ad on screen: this one stays loaded for later).
    bool ShowFullScreen();
    std::unique_ptr<AdObject> _ad;
    std::unique_ptr<AdObject> _shownAd; // the latest one closed
    uint64_t _generation = 0;           // of `_ad`: events of a replaced object are stale
};

// Its view stays hidden when it loads: the ads manager puts it up, so that no two networks'
// banners are up at once.
class GoogleBannerController : public GoogleController<GoogleMobileAds::BannerView> {
public:
    void Load() override;
    bool Show() override;
    void Hide() override;

protected:
    AdsFormat Format() const override { return AdsFormat::Banner; }
    GoogleMobileAds::AdEvents Subscribe() override;
};

class GoogleInterstitialController : public GoogleController<GoogleMobileAds::InterstitialAd> {
public:
    bool Show() override { return ShowFullScreen(); }
    void OnLoaded() override;

protected:
    AdsFormat Format() const override { return AdsFormat::Interstitial; }
    GoogleMobileAds::AdEvents Subscribe() override;
};

class GoogleRewardController : public GoogleController<GoogleMobileAds::RewardedAd> {
public:
    // A failed load is tried again after this long (real time): a button that offers the video
    // is greyed while none is loaded, so no show attempt would ever come to start a new load.
    static constexpr double RETRY_SECONDS = 10;
    bool Show() override { return ShowFullScreen(); }
    void RetryLater();

protected:
    AdsFormat Format() const override { return AdsFormat::RewardVideo; }
    GoogleMobileAds::AdEvents Subscribe() override;
};

} // namespace Sloshkit
