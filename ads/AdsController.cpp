#include "ads/AdsController.h"

#include "ads/AdsManager.h"
#include "engine/time/Time.h"
#include "puzzle/progress/Preference.h"
#include "sdk/ads/DemoAdService.h"

namespace {
float TimeCanWatchAds() { return Preference::Instance().DataGame.GameConfig.TimeCanWatchAds; }
} // namespace

bool AdsController::AvaiWatchInter() const { return TimeWatchAds >= TimeCanWatchAds(); }

void AdsController::Start() { TimeWatchAds = TimeCanWatchAds(); }

// The gap is counted from the close: the clock stands while a full-screen ad is up.
void AdsController::Update() {
    auto* manager = Sloshkit::AdsManager::Instance();
    if (manager && manager->FullScreenShown()) return;
    TimeWatchAds += Engine::Time::DeltaTime();
}

void AdsController::SetBannerShow(bool isShow) {
    auto* manager = Sloshkit::AdsManager::Instance();
    if (!manager) return;
    if (isShow) manager->ShowBanner();
    else manager->HideBanner();
}

void AdsController::ShowInterstitial(const std::string& pointShow) {
    if (!AvaiWatchInter()) return;
    auto* manager = Sloshkit::AdsManager::Instance();
    if (manager && manager->ShowInterstitial(pointShow, 0)) {
        TimeWatchAds = 0;
        IsShowInter = true;
    }
}

void AdsController::ShowRewarded(const std::string& pointShow, std::function<void()> unityAction) {
    auto* manager = Sloshkit::AdsManager::Instance();
    // Whatever pays it, a reward is saved at once: it lands after the save of the ad's close.
    auto rewardAndSave = [action = std::move(unityAction)] {
        if (action) action();
        Preference::Instance().SaveData();
    };
    if (manager && manager->ShowReward(pointShow, std::move(rewardAndSave))) IsShowInter = true;
}

float AdsController::BannerTop() { return DemoAds::Service::BannerTop(); }
