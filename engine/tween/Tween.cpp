/*
 * Forwards the calls made on a handle to the core it shares with its copies, so a setting made
 * through one copy holds for them all. Setters go through Editable and do nothing on an empty
 * handle or a released core. Kill and the queries need only a core, so they still answer after
 * release.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

Tween::Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

// Completing or being killed does not yet close a core to changes; Release does, once the manager
// has taken it off its list.
TweenCore* Tween::Editable() const { return _core && !_core->IsReleased() ? _core.get() : nullptr; }

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* core = Editable()) core->EaseKind = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenCore* core = Editable();
    if (!core) return *this;
    // Negated so that NaN, which fails every comparison, also ends up as 0.
    if (!(seconds >= 0)) {
        Diagnostics::Error("tween delay must not be negative; using 0");
        seconds = 0;
    }
    core->Delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    TweenCore* core = Editable();
    if (!core) return *this;
    // Endless loops would give a child an infinite Span, so -1 is refused once the core has a
    // Parent.
    if (count == 0 || count < -1 || (count == -1 && core->Parent)) {
        Diagnostics::Error("tween loop count " + std::to_string(count) +
                           (core->Parent ? " inside a sequence" : "") + " is not allowed; running once");
        count = 1;
    }
    core->Loops = count;
    core->Loop = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenCore* core = Editable()) core->Unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(ObjectId target) {
    if (TweenCore* core = Editable()) core->Target = target;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenCore* core = Editable()) core->StartCallback = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* core = Editable()) core->UpdateCallback = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* core = Editable()) core->CompleteCallback = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (_core) _core->Kill(complete);
}

bool Tween::IsActive() const { return _core && _core->IsRunning(); }
float Tween::Elapsed() const { return _core ? static_cast<float>(_core->Position()) : 0.0f; }
float Tween::Duration() const { return _core ? static_cast<float>(_core->Length()) : 0.0f; }

} // namespace Engine
