#pragma once
#include <cstddef>

#include "engine/core/Object.h"

namespace Engine::Tweens {

// Advances every running tween by one frame, in the order they were created: scaled tweens by
// Time::DeltaTime(), unscaled ones by Time::UnscaledDeltaTime(). The runtime calls it once per
// frame. Tweens created meanwhile (in callbacks) start with the next Update.
void Update();

// Kills every tween whose target is `target` and returns how many. When `target` is an object,
// that includes the tweens of its components, and with `includeChildren` those of its whole
// subtree. With complete, each first jumps to its end and calls back as a completed tween
// would; without, none calls back again.
size_t Kill(ObjectId target, bool complete = false, bool includeChildren = false);
size_t KillAll(bool complete = false);
size_t ActiveCount(); // running tweens; a sequence counts once, with its steps

} // namespace Engine::Tweens
