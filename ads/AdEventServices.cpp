/*
 * Sends each ad event to Firebase at once, and to Facebook either at once or through a queue that
 * is emptied when the SDK's start calls back. A failure in one service becomes a warning, so the
 * other still gets the event. The queue and its pending flag belong to the current World.
 */
#include "ads/AdEventServices.h"

#include <deque>
#include <exception>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "puzzle/progress/Consent.h"
#include "sdk/facebook/Sdk.h"
#include "sdk/firebase/Analytics.h"

namespace Sloshkit {
namespace {

struct WaitingEvent {
    std::string Name;
    Facebook::EventParameters Parameters;
};

struct State {
    std::deque<WaitingEvent> Queue;
    bool InitPending = false;
};
State& state() { return Engine::World::Current().Get<State>(); }

// An exception ends here, so Flush goes on to the next event; the failed one is not sent again.
void Send(const WaitingEvent& event) {
    try {
        Facebook::Sdk::LogAppEvent(event.Name, std::nullopt, event.Parameters);
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("[Ads] Facebook app event ") + event.Name + " failed: " + error.what());
    }
}

void Flush() {
    state().InitPending = false;
    // Sent from a local queue, because an event logged during the sends could change the shared
    // one under the loop.
    std::deque<WaitingEvent> queue = std::move(state().Queue);
    state().Queue.clear();
    for (const WaitingEvent& event : queue) Send(event);
}

} // namespace

void AdEventServices::Log(const std::string& eventName, const std::string& network, const std::string& format) {
    if (!Consent::SharesUsage()) return; // usage data, kept on the device until the player agrees
    try {
        Firebase::Analytics::LogEvent(eventName, {{"Network", network}, {"Format", format}});
    } catch (const std::exception& error) {
        Engine::Debug::LogWarning(std::string("[Ads] Firebase event ") + eventName + " failed: " + error.what());
    }
    WaitingEvent event{eventName, {{"Network", network}, {"Format", format}}};
    if (Facebook::Sdk::IsInitialized()) {
        Send(event);
        return;
    }
    // With 64 waiting, the 65th event pushes out the first and the size stays 64.
    if (state().Queue.size() >= MAX_WAITING) state().Queue.pop_front();
    state().Queue.push_back(std::move(event));
    if (state().InitPending) return;
    // Raised before Init: if the callback runs inside that call, Flush lowers the flag, and
    // raising it afterwards would block later starts.
    state().InitPending = true;
    try {
        Facebook::Sdk::Init([] { Flush(); });
    } catch (const std::exception& error) {
        state().InitPending = false; // the next event asks again
        Engine::Debug::LogWarning(std::string("[Ads] Facebook init failed: ") + error.what());
    }
}

size_t AdEventServices::Waiting() { return state().Queue.size(); }

} // namespace Sloshkit
