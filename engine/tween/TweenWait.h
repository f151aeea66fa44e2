#pragma once
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace Engine {

// In a routine: `co_await WaitForCompletion(tween);` resumes in the first routine step after the
// tween has ended (completed or killed), so a timeline can read as one routine. Routines step
// before tweens in a frame, so that is the next frame's: each such wait ends a frame after its
// tween, and a chain of them drifts by a frame a step (a sequence's callbacks do not).
inline WaitAwaitable WaitForCompletion(Tween tween) {
    return WaitUntil([tween] { return !tween.IsActive(); });
}

} // namespace Engine
