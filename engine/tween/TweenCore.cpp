/*
 * Steps one tween along its timeline and moves its state from Running to Completed or Killed. Goto
 * turns a position into a run and a progress for Apply, with the callbacks around it, and
 * Kill(true) uses it to jump to the end. Callbacks and setters may kill the tween in mid-step, so
 * Goto rereads the state before going on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <limits>

#include "engine/core/Guard.h"

namespace Engine {

double TweenCore::Span() const {
    if (_length <= 0) return Delay; // nothing to repeat
    if (Loops < 0) return std::numeric_limits<double>::infinity();
    return Delay + _length * Loops;
}

void TweenCore::SetLength(double seconds) {
    _length = std::max(seconds, 0.0);
    _perLength = _length > 0 ? 1 / _length : 0;
}

void TweenCore::Goto(double position, bool fire) {
    if (_state == State::Killed) return;
    if (!Target.IsNone() && !ObjectDB::IsAlive(Target)) {
        _state = State::Killed;
        return;
    }
    double span = Span();
    position = std::max(position, 0.0);
    // Also pulls an overshoot back: with a span of 1, position 1.02 becomes 1.
    if (span - position <= EPSILON) position = span;
    bool complete = position >= span;
    if (_state == State::Completed) {
        if (complete) return;
        _state = State::Running; // the owning sequence runs it backwards
    }
    _position = position;
    if (!_started) {
        if (position + EPSILON < Delay) return;
        _started = true;
        // Rewind leaves _captured set, so a repeat inside a sequence starts from the values first
        // read, not from where the last run ended.
        if (!_captured) {
            _captured = true;
            Begin();
            if (_state != State::Running) return; // its subject is gone
        }
        if (fire && !Fire(StartCallback, "tween OnStart")) return;
    }
    // With Loops at 2 this is run 1, so a Yoyo tween finishes a backward run and ends on its start
    // value.
    int64_t run = _length > 0 ? std::max(Loops, 1) - 1 : 0; // the last one
    double progress = 1;
    if (!complete) {
        // With Delay 1 and a length of 2, position 6 gives 2.5: run 2, half way through.
        double runs = std::max(position - Delay, 0.0) * _perLength;
        run = static_cast<int64_t>(runs);
        progress = runs - static_cast<double>(run);
    }
    Apply(run, progress, fire);
    if (_state != State::Running) return; // a setter killed or completed it
    if (fire && !Fire(UpdateCallback, "tween OnUpdate")) return;
    if (!complete) return;
    _state = State::Completed;
    if (fire) Fire(CompleteCallback, "tween OnComplete");
}

void TweenCore::Kill(bool complete) {
    // A Kill made by a callback during the jump to the end is ignored, so it cannot cut the jump
    // short.
    if (_state == State::Killed || _completing) return;
    if (complete && _state == State::Running) {
        _completing = true;
        if (Loops < 0 && _length > 0) {
            // Forever: end with the run under way, or the next one when that runs backwards.
            double played = _started ? std::max(_position - Delay, 0.0) : 0.0;
            auto run = static_cast<int64_t>(played * _perLength);
            if (Loop == LoopType::Yoyo && run % 2 == 1) ++run;
            Loops = static_cast<int>(std::min<int64_t>(run + 1, std::numeric_limits<int>::max()));
        }
        Goto(Span(), true);
        _completing = false;
    }
    _state = State::Killed;
}

void TweenCore::Rewind() {
    if (_state == State::Killed) return;
    _state = State::Running;
    _position = 0;
    _started = false;
}

void TweenCore::Release() {
    // The state changes before the captures are dropped, so code run by their destructors finds
    // the tween already ended.
    if (_state == State::Running) _state = State::Killed;
    _released = true;
    StartCallback = nullptr;
    UpdateCallback = nullptr;
    CompleteCallback = nullptr;
}

bool TweenCore::Fire(const std::function<void()>& callback, const char* what) {
    if (callback) Guard(what, callback);
    return _state == State::Running;
}

} // namespace Engine
