#pragma once
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "puzzle/progress/GameConfig.h"
#include "sdk/firebase/RemoteConfig.h"

namespace Sloshkit {

// Keeps the ads set-up ("Ads") and the push schedule ("push_day") up to date from the remote
// configuration: fetches at start and on a fixed period, and on the frame after each fetch
// attempt ends hands both values on, each on its own, so one bad value never holds up the other.
// Placed in the first scene; survives every stage change.
class FireBaseRemoteConfigController : public Engine::Component {
public:
    static inline const std::string KEY_PUSH_DAY = "push_day";
    static inline const std::string KEY_ADS = "Ads";
    static inline const std::string ADS_CONFIG_RESOURCE = "AdsConfig";

    bool IsNewFetch = true;                                  // a fetch attempt has ended and its values have not been handed on yet
    float FetchMinutes = GameConfig::GetTimeFetchFireBase(); // the fetch period, set in the scene

    // Starts a fetch that takes values cached up to `minute` minutes; the completion handler runs
    // on the main thread when it ends.
    void FetchDataAsync(float minute);

    // The debug messages of an ended fetch: its outcome, and its status (none for some).
    static std::string TaskMessage(Firebase::TaskStatus task);
    static std::optional<std::string> StatusMessage(const Firebase::ConfigInfo& info);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    Engine::Routine FetchRoutine(float minute);
    void OnFetchEnded(Firebase::TaskStatus task);
    void HandOverPushDay(const std::string& jsonData);
    void HandOverAds(const std::string& jsonData);
};

} // namespace Sloshkit
