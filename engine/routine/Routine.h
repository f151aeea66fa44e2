#pragma once
#include "engine/routine/Coroutine.h"
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Object.h"

namespace Engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame,
                      Seconds,
                      SecondsRealtime,
                      EndOfFrame,
                      Until };
    Kind WaitKind = Kind::NextFrame;
    double WakeTime = 0;             // for the two time kinds, on their own clock
    std::function<bool()> Condition; // for Until: looked at in the routine step of every frame
};

// A routine that waits and resumes, written as a C++20 coroutine returning Routine:
//   Routine Blink() { co_await WaitForSeconds(0.5f); ... }
// It is started by Component::StartCoroutine and runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        RoutineWait Wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }
    Handle Release() { return std::exchange(_handle, {}); }

private:
    Handle _handle;
};

// Awaitables. Game-time waits follow the time scale; the realtime one does not.
struct WaitAwaitable {
    RoutineWait Wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().Wait = std::move(Wait); }
    void await_resume() const noexcept {}
};
WaitAwaitable WaitForSeconds(float seconds);
WaitAwaitable WaitForSecondsRealtime(float seconds);
WaitAwaitable WaitForEndOfFrame();
WaitAwaitable WaitOneFrame();
// Resumes in the first routine step, from the next frame on, in which `condition` holds.
WaitAwaitable WaitUntil(std::function<bool()> condition);

class RoutineScheduler {
public:
    static void Start(ObjectId owner, Routine routine);
    static void StopOwner(ObjectId owner);
    // Frame steps: resume what is due this frame / at the end of this frame.
    static void RunFrame();
    static void RunEndOfFrame();
    static size_t RunningCount();
};

} // namespace Engine
