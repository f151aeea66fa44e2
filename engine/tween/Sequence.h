#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace Engine {

class Sequence;
class SequenceCore;

namespace Tweens {
Engine::Sequence Sequence(); // a new, empty sequence
} // namespace Tweens

// A timeline of tweens, itself a tween (loops, delay, target, callbacks, unscaled time). A tween
// added to it is owned and driven by it and no longer runs on its own; set its delay and loops
// before adding it, since its place is fixed then. Its callbacks fire whenever the sequence plays
// forward through them, once per run of the sequence; a Yoyo run backwards sets values only.
// Tweens::Kill(target) matches the sequence by its own target, not by its children's.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);                  // after everything added so far
    Sequence& Join(Tween tween);                    // at the same time as the step added last
    Sequence& Insert(float atSeconds, Tween tween); // at a fixed time from the start
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    friend Engine::Sequence Tweens::Sequence();
    explicit Sequence(std::shared_ptr<TweenCore> core);
    SequenceCore* Core() const;
};

} // namespace Engine
