#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/runtime/MainThread.h"
#include "engine/runtime/Workers.h"
#include "engine/time/Timers.h"

namespace Engine {

class Platform;

// The owner of the engine's state for one run (the app) or one test (the fixtures). Made on the
// main thread before anything else and torn down, in one fixed order, before main returns:
//   stop the workers (bounded), then close the main-thread queue -> tweens -> routines -> scenes
//   (their destroy hooks run) -> lifecycle queues -> input -> services, newest first -> platform
//   -> clocks.
// The engine's static-style calls (Time::, SceneManager::, Platform::Current()) read this world.
//
// Services register by type: World::Current().Get<T>() makes a T (default-constructed) on first
// use and keeps it until the world is torn down, so a fixture resets it with no line of its own:
//   RemoteConfig& Instance() { return Engine::World::Current().Get<RemoteConfig>(); }
// A service whose constructor is private makes Engine::World a friend.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The live world; aborts with one line when there is none. Main thread only.
    static World& Current();
    static bool Exists();

    template <typename T> T& Get() {
        for (auto& service : _services)
            if (service->Key == &KeyOf<T>) return *static_cast<T*>(service->Pointer());
        auto held = std::make_unique<Held<T>>(std::unique_ptr<T>(new T()));
        T& value = *held->Value;
        _services.push_back(std::move(held));
        return value;
    }

    void InstallPlatform(std::unique_ptr<Platform> platform);
    Platform* InstalledPlatform() const { return _platform.get(); }
    MainQueue& Queue() { return *_queue; }
    WorkRunner& Work() { return *_work; }
    TimerList& TimerQueue() { return _timers; }

private:
    // A service's key is the address of a variable of its own: unlike type_info, which clang
    // compares by name, it tells apart two files' private types of the same name.
    template <typename T> static inline const char KeyOf = 0;
    struct Service {
        explicit Service(const void* key) : Key(key) {}
        virtual ~Service() = default;
        virtual void* Pointer() = 0;
        const void* Key;
    };
    template <typename T> struct Held : Service {
        explicit Held(std::unique_ptr<T> value) : Service(&KeyOf<T>), Value(std::move(value)) {}
        void* Pointer() override { return Value.get(); }
        std::unique_ptr<T> Value;
    };

    std::shared_ptr<MainQueue> _queue;
    std::unique_ptr<WorkRunner> _work;
    TimerList _timers;
    std::vector<std::unique_ptr<Service>> _services;
    std::unique_ptr<Platform> _platform;
};

} // namespace Engine
