#pragma once
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace Engine {

// In a routine: `co_await WaitForCompletion(tween);` resumes in the first routine step after the
// tween has ended (completed or killed), so a timeline can read as one routine.
inline WaitAwaitable WaitForCompletion(Tween tween) {
    return WaitUntil([tween] { return !tween.IsActive(); });
}

} // namespace Engine
