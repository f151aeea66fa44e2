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

void AdsController::Update() { TimeWatchAds += Engine::Time::DeltaTime(); }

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
    if (manager && manager->ShowReward(pointShow, std::move(unityAction))) IsShowInter = true;
}

float AdsController::BannerTop() { return DemoAds::Service::BannerTop(); }
