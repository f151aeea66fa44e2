#pragma once
#include <cstdint>
#include <functional>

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
    // The runtime's timer step: in the order they fall due, then in the order they were made.
    static void RunDue();

private:
    static Id Add(double seconds, ObjectId owner, std::function<void()> callback, TimerClock clock);
};

} // namespace Engine
