#include "services/FireBaseRemoteConfigController.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "services/GameBalance.h"
#include "services/json/FileUtils.h"
#include "shell/base/MPHelper.h"

namespace Sloshkit {
namespace {
using Firebase::RemoteConfig;
using Clock = Engine::WallClock;

// Each fetch gives up well before the next one starts, so a hanging network never stacks them.
std::chrono::milliseconds FetchTimeoutFor(float minutes) {
    const auto half = std::chrono::milliseconds(static_cast<long long>(std::max(minutes, 0.0f) * 30000));
    return std::clamp(half, std::chrono::milliseconds(1), RemoteConfig::Limits().TotalTimeout);
}

// The first fetch of the period at or after `earliest`.
Clock::TimePoint FirstFetchFrom(Clock::TimePoint nextFetch, Clock::TimePoint::duration period, Clock::TimePoint earliest) {
    if (nextFetch >= earliest || period <= Clock::TimePoint::duration::zero()) return std::max(nextFetch, earliest);
    const auto periods = (earliest - nextFetch + period - Clock::TimePoint::duration(1)) / period;
    return nextFetch + periods * period;
}
} // namespace

void FireBaseRemoteConfigController::Awake() { Engine::SceneManager::DontDestroyOnLoad(&GetGameObject()); }

void FireBaseRemoteConfigController::Start() {
    std::optional<std::string> adsConfig = Engine::Resources::LoadText(ADS_CONFIG_RESOURCE);
    std::optional<std::string> problem = adsConfig ? AdsConfigData::CheckDocument(*adsConfig) : std::nullopt;
    if (!adsConfig) Engine::Diagnostics::Info("remote config: no packaged \"AdsConfig\", so \"Ads\" has no default until a fetch brings one");
    else if (problem) Engine::Diagnostics::Error("remote config: the packaged \"AdsConfig\" is not an ads set-up, so \"Ads\" has no default until a fetch brings one: " + *problem);
    else RemoteConfig::SetDefaults({{KEY_ADS, *adsConfig}});
    Firebase::FetchLimits limits = RemoteConfig::Limits();
    limits.TotalTimeout = FetchTimeoutFor(FetchMinutes);
    limits.ConnectTimeout = std::min(limits.ConnectTimeout, limits.TotalTimeout);
    RemoteConfig::SetLimits(limits);
    // The keys' owners give them their checks when they are made, so they are there before any
    // fetched value can be activated.
    AdsManager::Instance();
    PushNotificationController::Instance();
    GameBalance::InstallCheck();
    FetchDataAsync(0);
}

Clock::TimePoint::duration FireBaseRemoteConfigController::Period() const {
    return std::chrono::duration_cast<Clock::TimePoint::duration>(std::chrono::duration<double>(std::max(FetchMinutes, 0.0f) * 60.0));
}

void FireBaseRemoteConfigController::FetchIfDue() {
    if (_lastFetch == Clock::TimePoint{}) return; // not started: Start makes the first fetch
    const Clock::TimePoint now = Clock::Now();
    // A clock set back before the last fetch would otherwise hold the next one off for as long.
    if (now >= _lastFetch && now - _lastFetch < Period()) return;
    FetchDataAsync(0);
}

void FireBaseRemoteConfigController::FetchDataAsync(float minute) {
    IsNewFetch = false;
    _lastFetch = Clock::Now();
    Engine::Ref<FireBaseRemoteConfigController> self(this);
    RemoteConfig::FetchAsync(std::chrono::seconds(static_cast<long long>(minute * 60)), [self](Firebase::TaskStatus task) {
        if (auto* controller = self.Get()) controller->OnFetchEnded(task);
    });
}

std::string FireBaseRemoteConfigController::TaskMessage(Firebase::TaskStatus task) {
    switch (task) {
    case Firebase::TaskStatus::Canceled: return "Fetch canceled.";
    case Firebase::TaskStatus::Faulted: return "Fetch encountered an error.";
    case Firebase::TaskStatus::Completed: break;
    }
    return "Fetch completed successfully!";
}

std::optional<std::string> FireBaseRemoteConfigController::StatusMessage(const Firebase::ConfigInfo& info) {
    switch (info.LastFetchStatus) {
    case Firebase::FetchStatus::Success:
        return "Remote data loaded and ready (last fetch time " + Clock::Format(info.FetchTime) + ").";
    case Firebase::FetchStatus::Pending: return "Latest Fetch call still pending.";
    case Firebase::FetchStatus::Failure: break;
    }
    switch (info.LastFetchFailureReason) {
    case Firebase::FetchFailureReason::Throttled: return "Fetch throttled until " + Clock::Format(info.ThrottledEndTime);
    case Firebase::FetchFailureReason::Error: return "Fetch failed for unknown reason";
    case Firebase::FetchFailureReason::Invalid: break;
    }
    return std::nullopt;
}

std::optional<std::string> FireBaseRemoteConfigController::QuietAnswerLine(const Firebase::ConfigInfo& info, Clock::TimePoint nextFetch,
                                                                           Clock::TimePoint::duration period) {
    if (info.LastHttpStatus == 304)
        return "remote config: the server has no newer document (HTTP 304), so the values in use stay; next fetch at " + Clock::Format(nextFetch);
    if (info.LastHttpStatus == 429)
        return "remote config: the server asks to wait until " + Clock::Format(info.ThrottledEndTime) +
               " (HTTP 429), so the values in use stay; next fetch at " + Clock::Format(FirstFetchFrom(nextFetch, period, info.ThrottledEndTime));
    return std::nullopt;
}

void FireBaseRemoteConfigController::OnFetchEnded(Firebase::TaskStatus task) {
    MPHelper::DebugLog(TaskMessage(task));
    const Firebase::ConfigInfo info = RemoteConfig::Info();
    // Activation is done before the values are handed on, so the dispatch reads the new ones.
    if (info.LastFetchStatus == Firebase::FetchStatus::Success) RemoteConfig::Activate();
    if (auto message = StatusMessage(info)) MPHelper::DebugLog(*message);
    // Said once for a run of the same answer: a server that keeps answering 304 every period is
    // not news every period.
    if (auto line = QuietAnswerLine(info, _lastFetch + Period(), Period()); line && info.LastHttpStatus != _quietAnswerSaid)
        Engine::Diagnostics::Info(*line);
    if (info.LastHttpStatus != 0) _quietAnswerSaid = info.LastHttpStatus; // only an answer ends a run of the same one
    IsNewFetch = true;
}

void FireBaseRemoteConfigController::Update() {
    // The values of an ended fetch are handed on before a new fetch clears the flag.
    if (IsNewFetch) {
        IsNewFetch = false;
        if (auto pushDay = RemoteConfig::GetString(KEY_PUSH_DAY)) HandOverPushDay(*pushDay);
        if (auto ads = RemoteConfig::GetString(KEY_ADS)) HandOverAds(*ads);
    }
    FetchIfDue();
}

void FireBaseRemoteConfigController::OnApplicationPause(bool paused) {
    if (!paused) FetchIfDue();
}

void FireBaseRemoteConfigController::HandOverPushDay(const std::string& jsonData) {
    try {
        if (PushNotificationController* push = PushNotificationController::Instance()) push->SetUpPushNotificationDay(jsonData);
    } catch (const std::exception& error) {
        Engine::Diagnostics::Error(std::string("remote config: \"push_day\" is not a push schedule, so none is set up from it: ") +
                                   error.what());
    }
}

// The values passed the key's check before they were activated; this catches only a value
// activated before the check was given.
void FireBaseRemoteConfigController::HandOverAds(const std::string& jsonData) {
    AdsManager* ads = AdsManager::Instance();
    std::shared_ptr<AdsConfigData> configData;
    try {
        configData = FileUtils::LoadZipJsonData<AdsConfigData>(jsonData);
    } catch (const std::exception& error) {
        Engine::Diagnostics::Error(std::string("remote config: \"Ads\" is not an ads set-up, so the one in use stays: ") + error.what());
        return;
    }
    if (ads) ads->ProgressAdsConfig(configData);
}

void FireBaseRemoteConfigController::OnApplicationQuit() { RemoteConfig::CancelFetches(); }

} // namespace Sloshkit
