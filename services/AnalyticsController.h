#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "services/events/EventParam.h"
#include "shell/base/BaseController.h"

// Sends the game's usage events to Firebase Analytics and to Facebook app events, always
// Firebase first, once the player has agreed to share usage data (until then they are dropped).
// It keeps no counts and returns nothing. Events meant for Facebook before its SDK
// is ready wait for initialisation instead of being dropped. The player's consent answers are
// logged as events of their own. With a collector set up (AnalyticsDelivery) the same events are
// queued for it too.
class AnalyticsController : public BaseController {
public:
    static inline const std::string WATCH_ADS = "watch_ads";
    static inline const std::string WATCH_ADS_TYPE = "type";

    // The overloads that take no array catch every error and write it to the debug log; the
    // array forms and FBLogEvent let errors reach the caller.
    void LogEvent(std::string eventName);
    // Sent as eventName_subName with one numeric parameter per entry.
    void LogEvent(std::string eventName, std::string subName, std::vector<EventParam> eventParams);
    // Facebook gets paramValue as the value to sum and {paramName: paramName} as parameters.
    // Any number is taken as a 32-bit float. A template so that an empty brace list cannot
    // quietly choose this form over the array one (for no parameters pass an empty vector).
    template <typename Number>
    requires std::is_arithmetic_v<Number>
    void LogEvent(std::string eventName, std::string paramName, Number paramValue) {
        LogNumber(std::move(eventName), std::move(paramName), static_cast<float>(paramValue));
    }
    // Facebook gets two events: eventName_paramValue with {paramName: paramName}, then eventName.
    void LogEvent(std::string eventName, std::string paramName, std::string paramValue);
    void LogRewardEvent();
    void LogInterEvent();

    void FBLogEvent(std::string eventName, std::vector<EventParam> eventParams);
    // paramValue is always the value to sum; no paramName means no parameters.
    void FBLogEvent(std::string eventName, std::optional<std::string> paramName, float paramValue);

protected:
    void Start() override;
    // The collector's batches: due ones each frame, what waits at pause and quit.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void LogNumber(std::string eventName, std::string paramName, float paramValue);
    // The app's activation and the login event, once a run.
    void ReportStart();
    bool _startReported = false;
};
