/*
 * Counts sessions by the wall clock: a pause notes the time, and the resume that follows compares
 * it. The state belongs to the engine world, so several components share one count.
 */
#include "shell/base/Session.h"

#include <optional>

#include "engine/runtime/World.h"
#include "engine/time/WallClock.h"

namespace {
struct State {
    int Number = 1;
    std::optional<Engine::WallClock::TimePoint> WentAt; // into the background; calendar time runs there too
};
State& state() { return Engine::World::Current().Get<State>(); }
} // namespace

int Session::Number() { return state().Number; }

void Session::OnApplicationPause(bool paused) {
    State& session = state();
    if (paused) {
        // A second pause keeps the first time.
        if (!session.WentAt) session.WentAt = Engine::WallClock::Now();
        return;
    }
    if (!session.WentAt) return;
    if (Engine::WallClock::Now() - *session.WentAt >= NEW_SESSION_AFTER) ++session.Number;
    // Cleared so that another component's resume cannot count the same absence twice.
    session.WentAt.reset();
}
