#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "shell/base/MPHelper.h"

// Base of the self-creating service components: Instance finds the one in the loaded scenes or
// makes it, and keeps it across scene loads. Once an instance of T is destroyed, T is quitting
// and Instance stays none for the rest of the run (of the engine world, which owns this state).
template <typename T> class Singleton : public Engine::Component {
public:
    static T* Instance() {
        State& state = Engine::World::Current().Get<State>();
        if (state.applicationIsQuitting) {
            Engine::Debug::LogWarning("[Singleton] Instance '" + FullName() +
                                      "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        // Re-entrant: T's own Awake or OnEnable may ask for the instance while it is being made.
        std::lock_guard<std::recursive_mutex> guard(_lock);
        Engine::Ref<T>& instance = state._instance;
        if (T* existing = instance.Get()) return existing;
        auto found = Engine::SceneManager::FindObjectsOfType<T>();
        instance = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            Sloshkit::MPHelper::DebugLogError("[Singleton] Something went really wrong " + FullName() +
                                              " - there should never be more than 1 singleton! Reopening the scene might fix it.");
            return instance.Get();
        }
        if (!instance) {
            Engine::GameObject* singleton = Engine::GameObject::Create("(singleton) " + FullName());
            instance = singleton->AddComponent<T>();
            Engine::SceneManager::DontDestroyOnLoad(singleton);
            Sloshkit::MPHelper::DebugLog("[Singleton] An instance of " + FullName() + " is needed in the scene, so '" +
                                         singleton->Name + " (GameObject)' was created and kept across scene loads.");
        } else {
            Sloshkit::MPHelper::DebugLog("[Singleton] Using instance already created: " + instance->Name());
        }
        return instance.Get();
    }

    // The type's name with its namespace, e.g. "Sloshkit.AdsManager".
    static std::string FullName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 ? demangled.get() : typeid(T).name();
        for (size_t at; (at = name.find("::")) != std::string::npos;) name.replace(at, 2, ".");
        return name;
    }

    static bool IsQuitting() { return Engine::World::Current().Get<State>().applicationIsQuitting; }

protected:
    // The destructor runs for every destroyed instance, so no subclass hook can forget it.
    ~Singleton() override { Engine::World::Current().Get<State>().applicationIsQuitting = true; }

private:
    struct State {
        Engine::Ref<T> _instance;
        bool applicationIsQuitting = false;
    };
    static inline std::recursive_mutex _lock;
};
