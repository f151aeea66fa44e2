#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace Engine {

class Scene {
public:
    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    bool IsPersistent() const { return _persistent; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Lifecycle;
    Scene(std::string name, bool persistent) : _name(std::move(name)), _persistent(persistent) {}
    std::string _name;
    bool _persistent;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

class AsyncOperation {
public:
    bool IsDone() const { return _done; }

private:
    friend class SceneManager;
    bool _done = false;
};

// Scenes are builder functions registered by name. A builder creates the scene's root objects
// (GameObject::Create with no parent) and wires them; their creation hooks run after it returns.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Replaces every non-persistent scene: at once between frames, and at the end of the frame
    // when called during one, so a caller inside the old scene is never freed mid-call. False
    // (with an error line) for an unknown name.
    static bool LoadScene(const std::string& name);
    // Completes in the scene-switch step of a later frame; IsDone turns true after the new
    // scene's creation hooks have run.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene* ActiveScene();
    static std::vector<Scene*> LoadedScenes(); // the survivors' scene first
    static void DontDestroyOnLoad(GameObject* object);

    template <typename T> static T* FindObjectOfType(bool includeInactive = false) {
        for (Scene* scene : LoadedScenes())
            for (auto& root : scene->Roots())
                if (!root->IsDestroyRequested())
                    if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <typename T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> all;
        for (Scene* scene : LoadedScenes())
            for (auto& root : scene->Roots())
                if (!root->IsDestroyRequested()) root->GetComponentsInChildren(all, includeInactive);
        return all;
    }

    // Runtime internals.
    static void ProcessPendingLoad();
    static void SetFrameRunning(bool running);
    static Scene& ScratchScene(); // where roots go when no scene is loaded yet (tests, tools)

private:
    struct Loaded; // the world's scenes and scene builders
    static Loaded& State();
    static void Replace(const std::string& name);
    static void DestroyRoots(Scene& scene); // now, each with its hooks, the newest first
};

} // namespace Engine
