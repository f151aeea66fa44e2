#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsConfigData.h"
#include "ads/AdsEnums.h"
#include "ads/BaseAdsController.h"
#include "engine/scene/Component.h"

namespace Sloshkit {

// One ad network as the ads manager walks them: it takes its entry of each ads set-up document,
// shows or hides a unit of a placement, and keeps a budget of rewarded videos it may still show.
// Its unit controllers are made once and merged by placement name; none is ever removed.
class BaseNetworkAdsManager : public Engine::Component {
public:
    using Controllers = std::vector<std::shared_ptr<BaseAdsController>>;
    Controllers bannerAdsControllers;
    Controllers interstitialAdsControllers;
    Controllers rewardAdsControllers;
    std::shared_ptr<AdsNetworkConfig> adsConfig;                  // the entry last applied
    int32_t CountRewaredVideo = -100;                             // below -99: taken from the next entry's maxReward
    RewardBudgetFormats budgetFormats = RewardBudgetFormats::All; // what a spent budget stops; set by the ads manager

    virtual void SetAdsConfig(std::shared_ptr<AdsNetworkConfig> item);
    virtual void InitAds() {}
    virtual void ResetAdsId() {}
    // Whether the player lets ads be personalised, for every request from now on; told to the SDK
    // when it changes.
    void SetConsent(bool personalised);
    // Reachable and, for the formats the budget stops, within the rewarded budget: a loaded unit
    // of this format could be shown.
    bool CanShow(AdsFormat adsFormat) const;
    // The show test: CanShow, and a unit of the placement that shows. A full-screen unit that
    // shows begins its show here.
    virtual bool ShowAds(const std::string& name, AdsFormat adsFormat);
    // The banner unit of the placement has loaded and this network may show it.
    bool BannerReady(const std::string& name) const;
    virtual void HideAds(const std::string& name, AdsFormat adsFormat);
    // The first controller of the format's list whose unit has this placement name; null if none.
    virtual BaseAdsController* GetAdsItem(const std::string& name, AdsFormat adsFormat) const;
    void ShowRewardvideoSuccess() { CountRewaredVideo -= 1; }
    AdsType Type() const { return adsType; }

protected:
    void Awake() override;
    virtual void SetType() = 0;
    // A network whose SDK takes the answer with each request reads it there instead.
    virtual void TellConsent(bool /*personalised*/) {}
    // The base set-up, then InitAds when the entry is the first or names another application.
    // False when there is no entry to make units from.
    bool SetAdsConfigAndInit(std::shared_ptr<AdsNetworkConfig> item);

    template <typename T> void GetListBannerAds() { GetAdsController<T>(bannerAdsControllers, adsConfig ? adsConfig->banner : AdsConfigItems{}); }
    template <typename T> void GetListInterstitialAds() {
        GetAdsController<T>(interstitialAdsControllers, adsConfig ? adsConfig->interstitial : AdsConfigItems{});
    }
    template <typename T> void GetListRewardAds() { GetAdsController<T>(rewardAdsControllers, adsConfig ? adsConfig->reward : AdsConfigItems{}); }

    AdsType adsType = AdsType::None;

private:
    std::optional<bool> _toldConsent;
    template <typename T> void GetAdsController(Controllers& controllers, const AdsConfigItems& data) {
        if (!data) return;
        for (const auto& record : *data) {
            if (!record) continue;
            std::shared_ptr<BaseAdsController> found = Find(controllers, record->name);
            if (!found) {
                auto made = std::make_shared<T>();
                made->SetAdsConfig(record);
                made->Load();
                controllers.push_back(std::move(made));
            } else if (found->GetAdsConfig()->id != record->id) {
                found->SetAdsConfig(record);
                found->ReSet();
            }
        }
    }
    static std::shared_ptr<BaseAdsController> Find(const Controllers& controllers, const std::optional<std::string>& name);
};

} // namespace Sloshkit
