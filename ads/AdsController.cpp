/*
 * Decides whether an interstitial may be requested and passes banner, interstitial and rewarded
 * requests on to the ads manager. Two clocks advanced in Update and two counts of shown
 * interstitials feed the decision. They change only after the manager reports that an ad was
 * shown, so a failed request costs the player no waiting time.
 */
#include "ads/AdsController.h"

#include <chrono>

#include "ads/AdsManager.h"
#include "engine/time/Time.h"
#include "puzzle/progress/Preference.h"
#include "sdk/ads/DemoAdService.h"
#include "shell/base/Session.h"

namespace {
constexpr std::chrono::hours HOUR{1};

float TimeCanWatchAds() { return Preference::Instance().DataGame.GameConfig.TimeCanWatchAds; }
} // namespace

bool AdsController::AvaiWatchInter() const { return TimeWatchAds >= TimeCanWatchAds(); }

// A stored level of 9 is shown as 10.
int AdsController::LevelShown() { return Preference::Instance().DataGame.CurrentLevel + 1; }

// Without a manager only the gap is judged. Caps are compared before the new show: with PerSession
// 3, the third passes and the fourth is refused.
bool AdsController::InterstitialAllowed(int levelShown) const {
    if (!AvaiWatchInter()) return false;
    auto* manager = Sloshkit::AdsManager::Instance();
    if (!manager) return true;
    const Sloshkit::AdsPacing& pacing = manager->Pacing();
    return levelShown >= pacing.InterstitialMinLevel && TimeSinceRewarded >= static_cast<float>(pacing.RewardedGraceSeconds) &&
           (!pacing.PerSession || ShownThisSession() < *pacing.PerSession) && (!pacing.PerHour || ShownThisHour() < *pacing.PerHour);
}

// A count kept for another session reads as 0, so nothing has to reset it when a session begins.
int AdsController::ShownThisSession() const { return _session == Session::Number() ? _shownInSession : 0; }

int AdsController::ShownThisHour() const {
    const Engine::WallClock::TimePoint since = Engine::WallClock::Now() - HOUR;
    int shown = 0;
    for (const auto& time : _shownTimes) shown += time > since ? 1 : 0;
    return shown;
}

// The clock starts at the full gap, so the first interstitial does not have to wait for it.
void AdsController::Start() { TimeWatchAds = TimeCanWatchAds(); }

// The gaps are counted from the close: the clocks stand while a full-screen ad is up.
void AdsController::Update() {
    auto* manager = Sloshkit::AdsManager::Instance();
    if (manager && manager->FullScreenShown()) return;
    TimeWatchAds += Engine::Time::DeltaTime();
    TimeSinceRewarded += Engine::Time::DeltaTime();
}

void AdsController::SetBannerShow(bool isShow) {
    auto* manager = Sloshkit::AdsManager::Instance();
    if (!manager) return;
    if (isShow) manager->ShowBanner();
    else manager->HideBanner();
}

void AdsController::ShowInterstitial(const std::string& pointShow, int levelShown) {
    if (!InterstitialAllowed(levelShown)) return;
    auto* manager = Sloshkit::AdsManager::Instance();
    if (!manager || !manager->ShowInterstitial(pointShow, 0)) return;
    TimeWatchAds = 0;
    IsShowInter = true;
    // The count must be read before _session changes. After 4 shows in the previous session this
    // gives 0 + 1 = 1; in the other order the old count would carry over and give 5.
    _shownInSession = ShownThisSession() + 1;
    _session = Session::Number();
    const Engine::WallClock::TimePoint now = Engine::WallClock::Now();
    while (!_shownTimes.empty() && _shownTimes.front() <= now - HOUR) _shownTimes.pop_front();
    // Times leave the front at exactly one hour old, the same edge at which ShownThisHour stops
    // counting them. New times go to the back, which keeps the oldest in front.
    _shownTimes.push_back(now);
}

void AdsController::ShowRewarded(const std::string& pointShow, std::function<void()> unityAction) {
    auto* manager = Sloshkit::AdsManager::Instance();
    // Whatever pays it, a reward is saved at once: it lands after the save of the ad's close.
    auto rewardAndSave = [action = std::move(unityAction)] {
        if (action) action();
        Preference::Instance().SaveData();
    };
    if (!manager || !manager->ShowReward(pointShow, std::move(rewardAndSave))) return;
    IsShowInter = true;
    // Update skips this clock while the video is up, so the grace time really runs from the close.
    TimeSinceRewarded = 0; // the interstitial gap is left as it is
}

float AdsController::BannerTop() { return DemoAds::Service::BannerTop(); }
