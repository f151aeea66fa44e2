#include "services/FireBaseRemoteConfigController.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>

#include "ads/AdsManager.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "services/json/FileUtils.h"
#include "services/PushNotificationController.h"
#include "shell/base/MPHelper.h"

namespace Sloshkit {
namespace {
using Firebase::RemoteConfig;

// Each fetch gives up well before the next one starts, so a hanging network never stacks them.
std::chrono::milliseconds FetchTimeoutFor(float minutes) {
    const auto half = std::chrono::milliseconds(static_cast<long long>(std::max(minutes, 0.0f) * 30000));
    return std::clamp(half, std::chrono::milliseconds(1), RemoteConfig::Limits().TotalTimeout);
}
} // namespace

void FireBaseRemoteConfigController::Awake() { Engine::SceneManager::DontDestroyOnLoad(&GetGameObject()); }

void FireBaseRemoteConfigController::Start() {
    if (auto adsConfig = Engine::Resources::LoadText(ADS_CONFIG_RESOURCE)) RemoteConfig::SetDefaults({{KEY_ADS, *adsConfig}});
    else Engine::Diagnostics::Info("remote config: no packaged \"AdsConfig\", so \"Ads\" has no default until a fetch brings one");
    Firebase::FetchLimits limits = RemoteConfig::Limits();
    limits.TotalTimeout = FetchTimeoutFor(FetchMinutes);
    limits.ConnectTimeout = std::min(limits.ConnectTimeout, limits.TotalTimeout);
    RemoteConfig::SetLimits(limits);
    StartCoroutine(FetchRoutine(FetchMinutes));
}

Engine::Routine FireBaseRemoteConfigController::FetchRoutine(float minute) {
    for (;;) {
        FetchDataAsync(0);
        co_await Engine::WaitForSeconds(minute * 60);
    }
}

void FireBaseRemoteConfigController::FetchDataAsync(float minute) {
    IsNewFetch = false;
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
        return "Remote data loaded and ready (last fetch time " + Engine::WallClock::Format(info.FetchTime) + ").";
    case Firebase::FetchStatus::Pending: return "Latest Fetch call still pending.";
    case Firebase::FetchStatus::Failure: break;
    }
    switch (info.LastFetchFailureReason) {
    case Firebase::FetchFailureReason::Throttled: return "Fetch throttled until " + Engine::WallClock::Format(info.ThrottledEndTime);
    case Firebase::FetchFailureReason::Error: return "Fetch failed for unknown reason";
    case Firebase::FetchFailureReason::Invalid: break;
    }
    return std::nullopt;
}

void FireBaseRemoteConfigController::OnFetchEnded(Firebase::TaskStatus task) {
    MPHelper::DebugLog(TaskMessage(task));
    const Firebase::ConfigInfo info = RemoteConfig::Info();
    // Activation is done before the values are handed on, so the dispatch reads the new ones.
    if (info.LastFetchStatus == Firebase::FetchStatus::Success) RemoteConfig::Activate();
    if (auto message = StatusMessage(info)) MPHelper::DebugLog(*message);
    IsNewFetch = true;
}

void FireBaseRemoteConfigController::Update() {
    if (!IsNewFetch) return;
    IsNewFetch = false;
    if (auto pushDay = RemoteConfig::GetString(KEY_PUSH_DAY)) HandOverPushDay(*pushDay);
    if (auto ads = RemoteConfig::GetString(KEY_ADS)) HandOverAds(*ads);
}

void FireBaseRemoteConfigController::HandOverPushDay(const std::string& jsonData) {
    try {
        if (PushNotificationController* push = PushNotificationController::Instance()) push->SetUpPushNotificationDay(jsonData);
    } catch (const std::exception& error) {
        Engine::Diagnostics::Error(std::string("remote config: \"push_day\" is not a push schedule, so none is set up from it: ") +
                                   error.what());
    }
}

void FireBaseRemoteConfigController::HandOverAds(const std::string& jsonData) {
    AdsManager* ads = AdsManager::Instance();
    std::shared_ptr<AdsConfigData> configData;
    try {
        configData = FileUtils::LoadZipJsonData<AdsConfigData>(jsonData);
    } catch (const std::exception& error) {
        // An activated bad value stays for later runs too: with nothing in use yet, the packaged
        // set-up serves rather than no ads at all.
        std::optional<std::string> packaged = ads && !ads->IsInited ? Engine::Resources::LoadText(ADS_CONFIG_RESOURCE) : std::nullopt;
        Engine::Diagnostics::Error(std::string("remote config: \"Ads\" is not an ads set-up, so ") +
                                   (packaged ? "the packaged one is used: " : "the one in use stays: ") + error.what());
        if (!packaged) return;
        configData = FileUtils::LoadZipJsonData<AdsConfigData>(*packaged);
    }
    if (ads) ads->ProgressAdsConfig(configData);
}

void FireBaseRemoteConfigController::OnApplicationQuit() { RemoteConfig::CancelFetches(); }

} // namespace Sloshkit
