/*
 * Advances the engine by one frame through a fixed sequence of subsystem calls, and passes on
 * pause, quit and reset. Time moves first because routine wake times are compared with it.
 */
#include "engine/runtime/Runtime.h"

#include "engine/input/EventSystem.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void Runtime::Frame(float unscaledSeconds) {
    Time::Advance(unscaledSeconds);
    Canvas::RefreshAll();
    Lifecycle::RunStarts();
    EventSystem::DispatchQueued();
    RoutineScheduler::RunFrame();
    Lifecycle::RunUpdates();
    Tweens::Update();
    Lifecycle::RunLateUpdates();
    RoutineScheduler::RunEndOfFrame();
    // Objects marked by Destroy in the steps above are deleted here, after the frame's last hooks
    // and routines.
    Lifecycle::FlushDestroys();
    SceneManager::ProcessPendingLoad();
}

void Runtime::Pause(bool paused) { Lifecycle::BroadcastPause(paused); }

void Runtime::Quit() { Lifecycle::BroadcastQuit(); }

void Runtime::Reset() {
    Tweens::Reset();
    RoutineScheduler::Reset();
    SceneManager::Reset();
    Lifecycle::Reset();
    EventSystem::Reset();
    Time::Reset();
    _quitRequested = false;
}

} // namespace Engine
