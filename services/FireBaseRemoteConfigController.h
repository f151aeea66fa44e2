#pragma once
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "engine/scene/Component.h"
#include "engine/time/WallClock.h"
#include "puzzle/progress/GameConfig.h"
#include "sdk/firebase/RemoteConfig.h"
#include "services/PushNotificationController.h"

namespace Sloshkit {

// Keeps the ads set-up ("Ads") and the push schedule ("push_day") up to date from the remote
// configuration: fetches at start and then once a period of the wall clock has gone by (checked
// every frame and when the game comes back from the background, so time away counts), and on the
// frame after each fetch attempt ends hands both values on, each on its own, so one bad value
// never holds up the other. Placed in the first scene; survives every stage change.
class FireBaseRemoteConfigController : public Engine::Component {
public:
    static inline const std::string& KEY_PUSH_DAY = PushNotificationController::REMOTE_KEY;
    static inline const std::string& KEY_ADS = AdsManager::REMOTE_KEY;
    static inline const std::string ADS_CONFIG_RESOURCE = "AdsConfig";

    bool IsNewFetch = true;                                  // a fetch attempt has ended and its values have not been handed on yet
    float FetchMinutes = GameConfig::GetTimeFetchFireBase(); // the fetch period, set in the scene

    // Starts a fetch that takes values cached up to `minute` minutes; the completion handler runs
    // on the main thread when it ends.
    void FetchDataAsync(float minute);

    // The debug messages of an ended fetch: its outcome, and its status (none for some).
    static std::string TaskMessage(Firebase::TaskStatus task);
    static std::optional<std::string> StatusMessage(const Firebase::ConfigInfo& info);
    // The line for an answer that changes nothing and is no fault, an unchanged document (304) or
    // a request to wait (429), saying when the next request goes out; none for other outcomes.
    // `nextFetch` is the next fetch of the period, which may come before the server lets one through.
    static std::optional<std::string> QuietAnswerLine(const Firebase::ConfigInfo& info, Engine::WallClock::TimePoint nextFetch,
                                                      Engine::WallClock::TimePoint::duration period);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    Engine::WallClock::TimePoint::duration Period() const;
    void FetchIfDue();
    void OnFetchEnded(Firebase::TaskStatus task);
    void HandOverPushDay(const std::string& jsonData);
    void HandOverAds(const std::string& jsonData);

    Engine::WallClock::TimePoint _lastFetch{};
    long _quietAnswerSaid = 0; // the 304 or 429 last written about, until another outcome comes
};

} // namespace Sloshkit
