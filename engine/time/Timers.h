#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// Game time follows the time scale; real time is the unscaled frame clock (also virtual headless).
enum class TimerClock { Game,
                        Real };

// One-shot callbacks after a delay, run on the main thread at the timer point of the frame. A
// timer whose owner is gone when it falls due is dropped; a null owner means none.
class Timers {
public:
    using Id = uint64_t;
    template <typename T>
    static Id After(double seconds, const Ref<T>& owner, std::function<void()> callback, TimerClock clock = TimerClock::Game) {
        return Add(seconds, owner.Id(), std::move(callback), clock);
    }
    static void Cancel(Id id);
    static size_t PendingCount();

private:
    static Id Add(double seconds, ObjectId owner, std::function<void()> callback, TimerClock clock);
};

// The timers of one world.
class TimerList {
public:
    Timers::Id Add(double seconds, ObjectId owner, std::function<void()> callback, TimerClock clock);
    void Cancel(Timers::Id id);
    void RunDue(); // in the order they fall due, then in the order they were made
    size_t PendingCount() const { return _timers.size(); }

private:
    struct Timer {
        Timers::Id Id;
        double FireTime;
        TimerClock Clock;
        ObjectId Owner;
        std::function<void()> Callback;
    };
    std::vector<Timer> _timers;
    Timers::Id _nextId = 1;
};

} // namespace Engine
