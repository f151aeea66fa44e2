#include "engine/loop/Runtime.h"

#include "engine/input/EventSystem.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/World.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void Runtime::Frame(float unscaledSeconds) {
    SceneManager::SetFrameRunning(true);
    World& world = World::Current();
    Time::Advance(unscaledSeconds);
    world.Queue().RunQueued();
    world.TimerQueue().RunDue();
    Canvas::RefreshAll();
    Lifecycle::RunStarts();
    EventSystem::DispatchQueued();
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

} // namespace Engine
