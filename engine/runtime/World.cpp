#include "engine/runtime/World.h"

#include <cstdio>
#include <cstdlib>

#include "engine/input/EventSystem.h"
#include "engine/platform/Platform.h"
#include "engine/routine/Routine.h"
#include "engine/loop/Runtime.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/tween/Tweens.h"

namespace Engine {
namespace {
World* current = nullptr;

std::unique_ptr<WorkRunner> MakeRunner() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return WorkRunner::MakeInline();
#else
    return WorkRunner::MakeThreadPool(Workers::THREADS);
#endif
}
} // namespace

World::World() : _queue(std::make_shared<MainQueue>()) {
    if (current) {
        std::fprintf(stderr, "tintrove: a second engine world was made while one is live\n");
        std::abort();
    }
    current = this;
    MainThread::Install(_queue);
    _work = MakeRunner();
    WallClock::Reset();
}

World::~World() {
    _work->Stop(Workers::QUIT_BOUND);
    _queue->Close();
    MainThread::Install(nullptr);
    Tweens::Reset();
    RoutineScheduler::Reset();
    SceneManager::Reset();
    Lifecycle::Reset();
    EventSystem::Reset();
    _timers = TimerList();
    while (!_services.empty()) { // newest first: later ones may use earlier ones
        std::unique_ptr<Service> last = std::move(_services.back());
        _services.pop_back();
        last.reset(); // may still reach the services made before it
    }
    _platform.reset();
    Time::Reset();
    WallClock::Reset();
    Runtime::_quitRequested = false;
    current = nullptr;
}

World& World::Current() {
    if (!current) {
        std::fprintf(stderr, "tintrove: the engine was used with no world made\n");
        std::abort();
    }
    return *current;
}

bool World::Exists() { return current != nullptr; }

void World::InstallPlatform(std::unique_ptr<Platform> platform) { _platform = std::move(platform); }

} // namespace Engine
