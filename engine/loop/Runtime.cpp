/*
 * Drives one frame as a fixed chain of calls into the other systems, and passes pause and quit on
 * to the lifecycle hooks. The quit request is a flag held by the current World.
 */
#include "engine/loop/Runtime.h"

#include "engine/input/EventSystem.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/World.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void Runtime::Frame(float unscaledSeconds) {
    SceneManager::SetFrameRunning(true);
    Time::Advance(unscaledSeconds);
    World::Current().Queue().RunQueued();
    Timers::RunDue();
    Canvas::RefreshAll();
    Lifecycle::RunStarts();
    EventSystem::DispatchQueued();
    // A routine started earlier in this frame that waits for the next frame is passed over here
    // until then.
    RoutineScheduler::RunFrame();
    Lifecycle::RunUpdates();
    Tweens::Update();
    Lifecycle::RunLateUpdates();
    RoutineScheduler::RunEndOfFrame();
    Lifecycle::FlushDestroys();
    SceneManager::ProcessPendingLoad();
    SceneManager::SetFrameRunning(false);
}

void Runtime::Pause(bool paused) { Lifecycle::BroadcastPause(paused); }

void Runtime::Quit() { Lifecycle::BroadcastQuit(); }

// Relaxed order is enough because the flag stands alone and publishes no other data.
bool Runtime::QuitRequested() { return World::Exists() && World::Current().QuitRequest().load(std::memory_order_relaxed); }

void Runtime::RequestQuit() {
    if (World::Exists()) World::Current().QuitRequest().store(true, std::memory_order_relaxed);
}

} // namespace Engine
