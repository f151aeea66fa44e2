#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/MainThread.h"
#include "engine/runtime/Workers.h"

namespace Engine {

// The order the world tears its services down in, first to last. A state type names its place:
//   struct Queues { static constexpr Engine::Teardown TEARDOWN = Engine::Teardown::Lifecycle; ... };
// one that names none is one of the game's services.
enum class Teardown { Tweens,
                      Routines,
                      Scenes, // their destroy hooks run
                      Lifecycle,
                      Input,
                      Timers,
                      Services,
                      Platform,
                      Clocks };

// The owner of the engine's state for one run (the app) or one test (the fixtures). Made on the
// main thread before anything else and torn down before main returns: stop the workers (bounded),
// close the main-thread queue, then destroy the services by their Teardown place, newest first
// within a place. The engine's static-style calls (Time::, SceneManager::, Platform::Current())
// read this world's services.
//
// Services register by type: World::Current().Get<T>() makes a T (default-constructed) on first
// use and keeps it until the world is torn down, so a fixture resets it with no line of its own:
//   RemoteConfig& Instance() { return Engine::World::Current().Get<RemoteConfig>(); }
// A service whose constructor is private makes Engine::World a friend. A service stays reachable
// while its destructor's body runs; one made during the teardown (a destroy hook reaching the
// tweens) is torn down in its place too.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The live world; aborts with one line when there is none. Main thread only.
    static World& Current() {
        World* world = _current.load(std::memory_order_relaxed);
        if (!world) [[unlikely]]
            NoWorld();
        return *world;
    }
    static bool Exists() { return _current.load(std::memory_order_relaxed) != nullptr; }

    // Read on every frame's hot paths: one compare when T was used before in this world.
    template <typename T> T& Get() {
        Cache& cache = CacheOf<T>;
        if (cache.Generation != _generation) [[unlikely]]
            if (!Find(cache)) Add(cache, PlaceOf<T>(), new T(), [](void* service) { delete static_cast<T*>(service); });
        return *static_cast<T*>(cache.Service);
    }

    MainQueue& Queue() { return *_queue; }
    WorkRunner& Work() { return *_work; }
    // A quit asked for from outside the frame loop; lock-free, as a signal handler sets it.
    std::atomic<bool>& QuitRequest() { return _quitRequested; }

private:
    // Where a type's service is in the world it was last looked up in. Its address is the type's
    // key: unlike type_info, which clang compares by name, it tells apart two files' private
    // types of the same name. A world takes a new generation when it is made and after each
    // service it tears down, so neither a new world at an old one's address nor a look-up during
    // the teardown finds a service that is gone.
    struct Cache {
        uint64_t Generation; // 0 until first looked up: no world has it
        void* Service;
    };
    template <typename T> static inline Cache CacheOf{};
    template <typename T> static constexpr Teardown PlaceOf() {
        if constexpr (requires { T::TEARDOWN; }) return T::TEARDOWN;
        else return Teardown::Services;
    }
    struct Held {
        Cache* Key;
        Teardown Place;
        void* Service;
        void (*Delete)(void*);
    };

    [[noreturn]] static void NoWorld();
    bool Find(Cache& cache);
    void Add(Cache& cache, Teardown place, void* service, void (*destroy)(void*));
    void TearDownServices();

    static inline std::atomic<World*> _current{nullptr};
    static_assert(std::atomic<World*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free, "read from a signal handler");

    uint64_t _generation;
    std::shared_ptr<MainQueue> _queue;
    std::unique_ptr<WorkRunner> _work;
    std::vector<Held> _services;
    std::atomic<bool> _quitRequested{false};
};

} // namespace Engine
