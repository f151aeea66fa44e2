#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

class TweenCore;
class Sequence;

// How a tween repeats: from the start again, or back and forth (every second loop runs backwards).
enum class LoopType { Restart,
                      Yoyo };

// Handle of a tween. Cheap to copy and safe to keep after the tween has ended: calls on an
// ended tween, or on an empty handle, have no effect. Setters return the handle for chaining:
//   Tweens::LocalMoveY(rect, 150, 0.15f).SetEase(Ease::Linear).OnComplete([] { ... });
//
// Timing: a tween advances from the first Tweens::Update after its creation, and that Update
// already moves it by the frame's delta. The delay runs first; when it has run out the start
// value is read, OnStart fires, and the tween is stepped. Every step sets the value and then
// fires OnUpdate; the last one sets the exact end value, then OnUpdate, then OnComplete.
// Tweens run whether or not the objects they animate are active. A tween whose target is
// destroyed ends silently at its next step. A killed tween never calls back.
// Exceptions thrown by callbacks, getters or setters are logged; the tween carries on.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core);

    Tween& SetEase(Ease ease); // no effect on a sequence, whose time always runs linearly
    Tween& SetDelay(float seconds);
    // count: total number of runs, -1 for forever. A tween inside a sequence cannot loop forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs on unscaled time, unaffected by Time::TimeScale. Inside a sequence, the sequence's clock counts.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTarget(ObjectId target); // what Tweens::Kill(target) matches; the tween ends when it dies
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween. With complete, it first jumps to its end as a completed tween would
    // (end value, OnUpdate, OnComplete); a tween that loops forever ends after a forward run.
    void Kill(bool complete = false);
    bool IsActive() const;  // created and neither completed nor killed
    float Elapsed() const;  // seconds played, the delay included
    float Duration() const; // one run, without the delay

private:
    friend class Sequence;
    TweenCore* Editable() const; // null once the tween is out of use
    std::shared_ptr<TweenCore> _core;
};

} // namespace Engine
