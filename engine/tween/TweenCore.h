#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {

// The shared state behind a Tween handle. The timeline of a tween is a position in seconds:
// [0, Delay) waits, then Loops runs of Length() each. Goto moves to a position and does
// everything due on the way there; the subclasses only say what a position looks like.
class TweenCore {
public:
    enum class State { Running,
                       Completed,
                       Killed };
    // Positions this close to a boundary count as on it, so frame deltas that add up to a
    // duration in floating point still end the tween in that frame.
    static constexpr double EPSILON = 1e-5;

    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    ObjectId Target;
    Ease EaseKind = DEFAULT_EASE;
    float Delay = 0;
    int Loops = 1; // -1: forever
    LoopType Loop = LoopType::Restart;
    bool Unscaled = false;
    TweenCore* Parent = nullptr; // the sequence that owns and drives this tween

    double Length() const { return _length; } // one run
    double Span() const;                      // the delay and every run; infinite when looping forever
    double Position() const { return _position; }
    State CurrentState() const { return _state; }
    bool IsRunning() const { return _state == State::Running; }
    bool HasStarted() const { return _started; }
    bool IsReleased() const { return _released; }

    // Moves to `position`. Callbacks fire only with `fire`: a sequence running backwards moves
    // its children without them.
    void Goto(double position, bool fire);
    void Kill(bool complete);
    // Back to the beginning for another run of the owning sequence; start values are kept.
    virtual void Rewind();
    // Drops callbacks and children once the tween is out of use, so captures cannot keep it alive.
    virtual void Release();

protected:
    void SetLength(double seconds);
    virtual void Begin() {} // reads start values
    // Sets what `run` looks like at `progress` (0 to 1) through it; every second Yoyo run goes backwards.
    virtual void Apply(int64_t run, double progress, bool fire) = 0;

private:
    bool Fire(const std::function<void()>& callback, const char* what);

    double _length = 0;
    double _perLength = 0; // 1 / _length, so a step needs no division
    double _position = 0;
    State _state = State::Running;
    bool _started = false;    // the delay has run out in this run of the owner
    bool _captured = false;   // start values are read
    bool _completing = false; // inside Kill(true)
    bool _released = false;

public:
    // Last, so that what every step reads shares the first cache line.
    std::function<void()> UpdateCallback, StartCallback, CompleteCallback;
};

namespace Tweens {
// Hands a new top-level tween to the manager, which runs it from the next Update.
Tween Adopt(std::shared_ptr<TweenCore> core);
} // namespace Tweens

} // namespace Engine
