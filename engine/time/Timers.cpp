/*
 * Keeps one-shot callbacks in a per-world list until their clock reaches the fire time. Add stores
 * an absolute time; RunDue collects the due ids, sorts them, then looks each one up again. That
 * second lookup lets callbacks add or cancel timers while the step runs.
 */
#include "engine/time/Timers.h"

#include <algorithm>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/runtime/World.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {
double ClockNow(TimerClock clock) {
    return clock == TimerClock::Game ? Time::TimeSinceStart() : Time::UnscaledTimeSinceStart();
}

struct Timer {
    Timers::Id Id;
    double FireTime;
    TimerClock Clock;
    ObjectId Owner;
    std::function<void()> Callback;
};

// The timers of one world.
struct Pending {
    static constexpr Teardown TEARDOWN = Teardown::Timers;
    ~Pending() {
        auto dropped = std::move(All); // captures let go here, with the list already empty
    }
    std::vector<Timer> All;
    Timers::Id NextId = 1;
};
Pending& pending() { return World::Current().Get<Pending>(); }
} // namespace

Timers::Id Timers::Add(double seconds, ObjectId owner, std::function<void()> callback, TimerClock clock) {
    Pending& timers = pending();
    Id id = timers.NextId++;
    // A zero or negative delay falls due at the next RunDue.
    timers.All.push_back({id, ClockNow(clock) + seconds, clock, owner, std::move(callback)});
    return id;
}

void Timers::Cancel(Id id) {
    std::erase_if(pending().All, [id](const Timer& timer) { return timer.Id == id; });
}

size_t Timers::PendingCount() { return pending().All.size(); }

void Timers::RunDue() {
    std::vector<Timer>& all = pending().All;
    std::vector<std::pair<double, Id>> due; // made before this step, so new ones wait a frame
    for (const Timer& timer : all)
        if (ClockNow(timer.Clock) >= timer.FireTime) due.push_back({timer.FireTime, timer.Id});
    // Stable: fire times 2.0, 1.0, 1.0 run second, third, first.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : due) {
        auto found = std::find_if(all.begin(), all.end(), [&](const Timer& timer) { return timer.Id == entry.second; });
        if (found == all.end()) continue; // cancelled by an earlier callback
        // Taken off the list before the call, since a callback that adds a timer can reallocate it
        // under the running one.
        Timer timer = std::move(*found);
        all.erase(found);
        // With a dead owner the callback is skipped; the timer is already erased.
        if (timer.Owner.IsNone() || ObjectDB::IsAlive(timer.Owner)) Guard("a timer", timer.Callback);
    }
}

} // namespace Engine
