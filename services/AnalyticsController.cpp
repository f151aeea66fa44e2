#include "services/AnalyticsController.h"

#include <exception>
#include <functional>
#include <utility>

#include "puzzle/progress/Consent.h"
#include "sdk/facebook/Sdk.h"
#include "sdk/firebase/Analytics.h"
#include "services/AnalyticsDelivery.h"
#include "services/events/EventName.h"
#include "shell/base/MPHelper.h"

namespace {

// Analytics must never break the game's flow: errors end the operation and go to the debug log.
void SendGuarded(const std::function<void()>& send) {
    // A throw ends the whole operation, so if the Firebase call fails, the Facebook call after it
    // is skipped.
    try {
        send();
    } catch (const std::exception& error) {
        Sloshkit::MPHelper::DebugLog(std::string("analytics: ") + error.what());
    } catch (...) {
        Sloshkit::MPHelper::DebugLog("analytics: unknown error");
    }
}

// Usage data leaves the device only once the player has said yes to sharing it; until then each
// event is dropped, not kept for later.
void SendToFirebase(const std::string& eventName, const std::vector<Firebase::Parameter>& parameters = {}) {
    if (Consent::SharesUsage()) Firebase::Analytics::LogEvent(eventName, parameters);
}

// Firebase takes 64-bit numbers; the game's values are 32-bit.
Firebase::Parameter NumericParameter(const std::string& name, float value) {
    return {name, static_cast<double>(value)};
}

// Before the SDK is ready each event asks for initialisation itself and goes out when it completes.
void SendToFacebook(std::string eventName, std::optional<float> valueToSum,
                    std::optional<Facebook::EventParameters> parameters) {
    if (!Consent::SharesUsage()) return;
    if (Facebook::Sdk::IsInitialized()) {
        Facebook::Sdk::LogAppEvent(std::move(eventName), valueToSum, std::move(parameters));
        return;
    }
    Facebook::Sdk::Init([eventName = std::move(eventName), valueToSum, parameters = std::move(parameters)] {
        Facebook::Sdk::LogAppEvent(eventName, valueToSum, parameters);
    });
}

} // namespace

void AnalyticsController::Start() {
    // The start is reported once usage data may leave: now, or when the player says yes.
    if (Consent::SharesUsage()) ReportStart();
    Engine::Ref<AnalyticsController> self(this);
    Consent::OnAnswer(self, [self](Consent::Question question, const std::string& choice) {
        if (question == Consent::Question::Usage && choice == Consent::YES && !self->_startReported) self->ReportStart();
        // A no takes back what waits for the collector, and the install id with it.
        if (question == Consent::Question::Usage && choice == Consent::NO) AnalyticsDelivery::ForgetInstall();
        self->LogEvent(question == Consent::Question::Ads ? EventName::ConsentAds : EventName::ConsentUsage, EventName::ConsentChoice, choice);
    });
}

void AnalyticsController::Update() { AnalyticsDelivery::Update(Consent::SharesUsage()); }

void AnalyticsController::OnApplicationPause(bool paused) {
    if (paused) AnalyticsDelivery::Flush(Consent::SharesUsage());
}

void AnalyticsController::OnApplicationQuit() { AnalyticsDelivery::Flush(Consent::SharesUsage()); }

void AnalyticsController::ReportStart() {
    _startReported = true;
    SendGuarded([] {
        if (Facebook::Sdk::IsInitialized()) Facebook::Sdk::ActivateApp();
        else Facebook::Sdk::Init([] { Facebook::Sdk::ActivateApp(); });
        SendToFirebase(Firebase::Analytics::EVENT_LOGIN);
    });
}

void AnalyticsController::LogEvent(std::string eventName) {
    SendGuarded([&] {
        SendToFirebase(eventName);
        FBLogEvent(eventName, std::nullopt, 0);
    });
}

void AnalyticsController::LogEvent(std::string eventName, std::string subName, std::vector<EventParam> eventParams) {
    std::string joined = eventName + "_" + subName;
    std::vector<Firebase::Parameter> parameters;
    parameters.reserve(eventParams.size());
    for (const EventParam& param : eventParams) parameters.push_back(NumericParameter(param.ParamName, param.Value));
    SendToFirebase(joined, parameters);
    FBLogEvent(std::move(joined), std::move(eventParams));
}

void AnalyticsController::LogNumber(std::string eventName, std::string paramName, float paramValue) {
    SendGuarded([&] {
        SendToFirebase(eventName, {NumericParameter(paramName, paramValue)});
        FBLogEvent(eventName, paramName, paramValue);
    });
}

void AnalyticsController::LogEvent(std::string eventName, std::string paramName, std::string paramValue) {
    SendGuarded([&] {
        SendToFirebase(eventName, {Firebase::Parameter{paramName, paramValue}});
        FBLogEvent(eventName + "_" + paramValue, paramName, 0);
        FBLogEvent(eventName, std::nullopt, 0);
    });
}

// The one-argument LogEvent is chosen here, so the guard and both services apply.
void AnalyticsController::LogRewardEvent() { LogEvent("watch_ads_reward"); }

void AnalyticsController::LogInterEvent() { LogEvent("watch_ads_interstitial"); }

void AnalyticsController::FBLogEvent(std::string eventName, std::vector<EventParam> eventParams) {
    Facebook::EventParameters dictionary;
    // emplace does not replace an existing key: a = 1 followed by a = 2 sends 1 and writes a debug
    // line. An empty list still sends an empty dictionary, with no value to sum.
    for (const EventParam& param : eventParams)
        if (!dictionary.emplace(param.ParamName, param.Value).second)
            Sloshkit::MPHelper::DebugLog("analytics: " + eventName + " repeats the parameter " + param.ParamName +
                                         "; the first value is kept");
    SendToFacebook(std::move(eventName), std::nullopt, std::move(dictionary));
}

void AnalyticsController::FBLogEvent(std::string eventName, std::optional<std::string> paramName, float paramValue) {
    std::optional<Facebook::EventParameters> dictionary;
    // The number travels as the value to sum, and the dictionary carries the parameter's name as
    // both key and text. LogNumber with "score" and 7 gives {score: "score"} and the sum 7.
    if (paramName) dictionary = Facebook::EventParameters{{*paramName, *paramName}};
    SendToFacebook(std::move(eventName), paramValue, std::move(dictionary));
}
