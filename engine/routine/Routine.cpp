#include "engine/routine/Routine.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {
struct Running {
    ObjectId Owner;
    Routine::Handle Handle;
    uint64_t StartedFrame;
};
struct Scheduler {
    static constexpr Teardown TEARDOWN = Teardown::Routines;
    ~Scheduler() {
        // Freeing a frame runs its locals' destructors, which find the list empty.
        auto dropped = std::move(All);
        for (auto& routine : dropped)
            if (routine.Handle) routine.Handle.destroy();
    }
    std::vector<Running> All;
    int WalkDepth = 0;             // > 0 while entries must not be erased
    Routine::Handle Executing;     // the routine whose code runs right now
    bool ExecutingStopped = false; // it was stopped from inside itself
};
Scheduler& scheduler() { return World::Current().Get<Scheduler>(); }

// A condition that throws is logged and ends the wait, so one fault cannot stall the frame.
bool ConditionHolds(const RoutineWait& wait) {
    try {
        return !wait.Condition || wait.Condition();
    } catch (const std::exception& error) {
        Diagnostics::Error(std::string("exception in a routine's wait condition: ") + error.what());
    } catch (...) {
        Diagnostics::Error("unknown exception in a routine's wait condition");
    }
    return true;
}

bool IsDue(const RoutineWait& wait, bool endOfFrame) {
    switch (wait.WaitKind) {
    case RoutineWait::Kind::EndOfFrame: return endOfFrame;
    case RoutineWait::Kind::NextFrame: return !endOfFrame;
    case RoutineWait::Kind::Seconds: return !endOfFrame && Time::TimeSinceStart() >= wait.WakeTime;
    case RoutineWait::Kind::SecondsRealtime: return !endOfFrame && Time::UnscaledTimeSinceStart() >= wait.WakeTime;
    case RoutineWait::Kind::Until: return !endOfFrame && ConditionHolds(wait);
    }
    return false;
}

void Forget(Routine::Handle handle) {
    for (auto& entry : scheduler().All)
        if (entry.Handle == handle) entry.Handle = {};
}

// Runs a routine up to its next wait; its frame is freed when it ends or was stopped meanwhile.
void Resume(Routine::Handle handle) {
    Scheduler& state = scheduler();
    Routine::Handle outer = std::exchange(state.Executing, handle);
    bool outerStopped = std::exchange(state.ExecutingStopped, false);
    ++state.WalkDepth;
    handle.resume();
    --state.WalkDepth;
    bool stopped = state.ExecutingStopped;
    state.Executing = outer;
    state.ExecutingStopped = outerStopped;
    if (stopped || handle.done()) {
        Forget(handle);
        handle.destroy();
    }
}

void Compact() {
    Scheduler& state = scheduler();
    if (state.WalkDepth > 0) return;
    std::erase_if(state.All, [](const Running& r) {
        if (r.Handle && !ObjectDB::IsAlive(r.Owner)) {
            Routine::Handle(r.Handle).destroy(); // a copy: libc++ 13's destroy() is not const
            return true;
        }
        return !r.Handle;
    });
}

void Walk(bool endOfFrame) {
    uint64_t frame = Time::FrameCount();
    Scheduler& state = scheduler();
    std::vector<Running>& running = state.All;
    ++state.WalkDepth;
    for (size_t i = 0; i < running.size(); ++i) {
        Routine::Handle handle = running[i].Handle;
        if (!handle || !ObjectDB::IsAlive(running[i].Owner)) continue;
        const RoutineWait& wait = handle.promise().Wait;
        // A routine that asked for the next frame during this frame waits for the next one.
        if (!endOfFrame && running[i].StartedFrame == frame &&
            (wait.WaitKind == RoutineWait::Kind::NextFrame || wait.WaitKind == RoutineWait::Kind::Until))
            continue;
        if (!IsDue(wait, endOfFrame)) continue;
        running[i].StartedFrame = frame;
        Resume(handle);
    }
    --state.WalkDepth;
    Compact();
}
} // namespace

// Rethrows only to learn the exception's type. Once this returns, the coroutine reaches its final
// suspend point, so Resume sees it as done and frees it.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        Diagnostics::Error(std::string("exception in a routine: ") + error.what());
    } catch (...) {
        Diagnostics::Error("unknown exception in a routine");
    }
}

WaitAwaitable WaitForSeconds(float seconds) {
    return {{RoutineWait::Kind::Seconds, Time::TimeSinceStart() + seconds, {}}};
}
WaitAwaitable WaitForSecondsRealtime(float seconds) {
    return {{RoutineWait::Kind::SecondsRealtime, Time::UnscaledTimeSinceStart() + seconds, {}}};
}
WaitAwaitable WaitForEndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0, {}}}; }
WaitAwaitable WaitOneFrame() { return {{RoutineWait::Kind::NextFrame, 0, {}}}; }
WaitAwaitable WaitUntil(std::function<bool()> condition) { return {{RoutineWait::Kind::Until, 0, std::move(condition)}}; }

void RoutineScheduler::Start(ObjectId owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    scheduler().All.push_back({owner, handle, Time::FrameCount()});
    Resume(handle); // runs at once up to its first wait
    Compact();
}

void RoutineScheduler::StopOwner(ObjectId owner) {
    if (!World::Exists()) return; // a component used as a plain object, with no world, has none
    Scheduler& state = scheduler();
    for (auto& routine : state.All) {
        if (routine.Owner != owner || !routine.Handle) continue;
        Routine::Handle handle = std::exchange(routine.Handle, {});
        // A frame that is executing is freed by Resume once it suspends.
        if (handle == state.Executing) state.ExecutingStopped = true;
        else handle.destroy();
    }
    Compact();
}

void RoutineScheduler::RunFrame() { Walk(false); }
void RoutineScheduler::RunEndOfFrame() { Walk(true); }

size_t RoutineScheduler::RunningCount() {
    size_t count = 0;
    for (auto& routine : scheduler().All)
        if (routine.Handle && ObjectDB::IsAlive(routine.Owner)) ++count;
    return count;
}

} // namespace Engine
