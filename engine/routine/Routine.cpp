#include "engine/routine/Routine.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {
struct Running {
    ObjectId Owner;
    Routine::Handle Handle;
    uint64_t StartedFrame;
};
std::vector<Running> running;
int walkDepth = 0;             // > 0 while entries must not be erased
Routine::Handle executing;     // the routine whose code runs right now
bool executingStopped = false; // it was stopped from inside itself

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
    for (auto& entry : running)
        if (entry.Handle == handle) entry.Handle = {};
}

// Runs a routine up to its next wait; its frame is freed when it ends or was stopped meanwhile.
void Resume(Routine::Handle handle) {
    Routine::Handle outer = std::exchange(executing, handle);
    bool outerStopped = std::exchange(executingStopped, false);
    ++walkDepth;
    handle.resume();
    --walkDepth;
    bool stopped = executingStopped;
    executing = outer;
    executingStopped = outerStopped;
    if (stopped || handle.done()) {
        Forget(handle);
        handle.destroy();
    }
}

void Compact() {
    if (walkDepth > 0) return;
    std::erase_if(running, [](const Running& r) {
        if (r.Handle && !ObjectDB::IsAlive(r.Owner)) {
            Routine::Handle(r.Handle).destroy(); // a copy: libc++ 13's destroy() is not const
            return true;
        }
        return !r.Handle;
    });
}

void Walk(bool endOfFrame) {
    uint64_t frame = Time::FrameCount();
    ++walkDepth;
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
    --walkDepth;
    Compact();
}
} // namespace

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
    running.push_back({owner, handle, Time::FrameCount()});
    Resume(handle); // runs at once up to its first wait
    Compact();
}

void RoutineScheduler::StopOwner(ObjectId owner) {
    for (auto& routine : running) {
        if (routine.Owner != owner || !routine.Handle) continue;
        Routine::Handle handle = std::exchange(routine.Handle, {});
        // A frame that is executing is freed by Resume once it suspends.
        if (handle == executing) executingStopped = true;
        else handle.destroy();
    }
    Compact();
}

void RoutineScheduler::RunFrame() { Walk(false); }
void RoutineScheduler::RunEndOfFrame() { Walk(true); }

size_t RoutineScheduler::RunningCount() {
    size_t count = 0;
    for (auto& routine : running)
        if (routine.Handle && ObjectDB::IsAlive(routine.Owner)) ++count;
    return count;
}

void RoutineScheduler::Reset() {
    for (auto& routine : running)
        if (routine.Handle) routine.Handle.destroy();
    running.clear();
}

} // namespace Engine
