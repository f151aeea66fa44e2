#include "engine/time/Timers.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/runtime/World.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {
double ClockNow(TimerClock clock) {
    return clock == TimerClock::Game ? Time::TimeSinceStart() : Time::UnscaledTimeSinceStart();
}
} // namespace

Timers::Id Timers::Add(double seconds, ObjectId owner, std::function<void()> callback, TimerClock clock) {
    return World::Current().TimerQueue().Add(seconds, owner, std::move(callback), clock);
}
void Timers::Cancel(Id id) { World::Current().TimerQueue().Cancel(id); }
size_t Timers::PendingCount() { return World::Current().TimerQueue().PendingCount(); }

Timers::Id TimerList::Add(double seconds, ObjectId owner, std::function<void()> callback, TimerClock clock) {
    Timers::Id id = _nextId++;
    _timers.push_back({id, ClockNow(clock) + seconds, clock, owner, std::move(callback)});
    return id;
}

void TimerList::Cancel(Timers::Id id) {
    std::erase_if(_timers, [id](const Timer& timer) { return timer.Id == id; });
}

void TimerList::RunDue() {
    std::vector<std::pair<double, Timers::Id>> due; // made before this step, so new ones wait a frame
    for (const Timer& timer : _timers)
        if (ClockNow(timer.Clock) >= timer.FireTime) due.push_back({timer.FireTime, timer.Id});
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : due) {
        auto found = std::find_if(_timers.begin(), _timers.end(), [&](const Timer& timer) { return timer.Id == entry.second; });
        if (found == _timers.end()) continue; // cancelled by an earlier callback
        Timer timer = std::move(*found);
        _timers.erase(found);
        if (timer.Owner.IsNone() || ObjectDB::IsAlive(timer.Owner)) Guard("a timer", timer.Callback);
    }
}

} // namespace Engine
