/*
 * Plays the part of an SDK that starts up asynchronously and then accepts app events. Init posts a
 * completion to the main thread, and until that has run, activations and events are dropped with
 * an error line. Accepted events go through Record, which writes them to the event log, the
 * recorder and the list that Events returns. All of it shares one State held by the current world.
 */
#include "sdk/facebook/Sdk.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/runtime/MainThread.h"
#include "engine/platform/Recorder.h"
#include "engine/runtime/World.h"
#include "engine/core/Guard.h"
#include "sdk/EventLog.h"
#include "sdk/InjectedFailure.h"

namespace Facebook {
namespace {

struct State {
    unsigned Generation = 0; // bumped by Reset, so completions already posted are forgotten
    bool Initialized = false;
    InitOutcome Outcome = InitOutcome::Completes;
    std::vector<AppEvent> Events;
    InjectedFailure Failure;
    std::function<void(bool)> HideGame;
};
State& state() { return Engine::World::Current().Get<State>(); }

bool CheckInitialized(const std::string& call) {
    if (!state().Initialized) Engine::Diagnostics::Error("Facebook: " + call + " before the SDK was initialised; ignored");
    return state().Initialized;
}

nlohmann::ordered_json ToJson(const std::optional<EventParameters>& parameters) {
    // Absent parameters become JSON null, while a map that is present but empty becomes {}, so the
    // log tells the two apart.
    if (!parameters) return nullptr;
    auto object = nlohmann::ordered_json::object();
    for (const auto& entry : *parameters)
        std::visit([&](const auto& held) { object[entry.first] = held; }, entry.second);
    return object;
}

void Record(AppEvent event) {
    EventLog::Append("facebook", event.Name, ToJson(event.Parameters),
                     event.ValueToSum ? std::optional<double>(*event.ValueToSum) : std::nullopt);
    Engine::Recorder::Add("facebook", event.Name);
    // The move comes last because the log and the recorder still read the event above.
    state().Events.push_back(std::move(event));
}

} // namespace

bool Sdk::IsInitialized() { return state().Initialized; }

void Sdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    state().Failure.ThrowIfArmed();
    Engine::Recorder::Add("facebook-init");
    // An Init without a hide-game callback leaves the earlier one in place. This is stored before
    // the outcome is looked at, so it holds even when the initialisation never completes.
    if (onHideGame) state().HideGame = std::move(onHideGame);
    if (state().Outcome == InitOutcome::NeverCompletes) return;
    // Completes at the main-thread point of the next frame; one posted from a completing callback
    // waits for the frame after.
    Engine::MainThread::Post([generation = state().Generation, onInitComplete = std::move(onInitComplete)] {
        // A Reset between the request and this point has raised the generation, so a completion
        // posted under 0 finds 1 and ends without calling back.
        if (state().Generation != generation) return;
        // Failure is looked up now, not at the call, so an outcome set in between decides how this
        // request ends.
        if (state().Outcome == InitOutcome::Fails) Engine::Diagnostics::Error("Facebook: initialisation failed");
        else state().Initialized = true;
        if (onInitComplete) Engine::Guard("a Facebook init callback", onInitComplete);
    });
}

void Sdk::GameShown(bool shown) {
    // With no callback kept, the change is not recorded either.
    if (!state().HideGame) return;
    Engine::Recorder::Add("facebook-hide-game", shown ? "shown" : "hidden");
    Engine::Guard("a Facebook hide-game callback", [&] { state().HideGame(shown); });
}

void Sdk::ActivateApp() {
    // Tested before the initialised check, so an armed failure throws even when the SDK is not
    // ready.
    state().Failure.ThrowIfArmed();
    if (CheckInitialized("ActivateApp")) Record({ACTIVATE_APP, std::nullopt, std::nullopt});
}

void Sdk::LogAppEvent(std::string name, std::optional<float> valueToSum, std::optional<EventParameters> parameters) {
    state().Failure.ThrowIfArmed();
    if (CheckInitialized("LogAppEvent " + name)) Record({std::move(name), valueToSum, std::move(parameters)});
}

const std::vector<AppEvent>& Sdk::Events() { return state().Events; }

void Sdk::ClearEvents() { state().Events.clear(); }

void Sdk::FailNextCall(std::string message) { state().Failure.FailNextCall(std::move(message)); }

void Sdk::SetInitOutcome(InitOutcome outcome) { state().Outcome = outcome; }

void Sdk::Reset() {
    // Read before the state is replaced, since a fresh State starts at 0 again and could match a
    // completion that is still waiting.
    unsigned generation = state().Generation + 1;
    state() = State{};
    state().Generation = generation;
}

} // namespace Facebook
