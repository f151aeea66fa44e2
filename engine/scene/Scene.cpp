/*
 * Keeps the world's scene builders and scenes, and switches scenes by destroying the old roots
 * before the new builder runs. LoadScene replaces at once between frames; during a frame it queues
 * the load, as LoadSceneAsync does at any time, and ProcessPendingLoad works through that queue.
 * Survivors is held apart from the active and scratch scenes, so a switch leaves its roots alone.
 */
#include "engine/scene/Scene.h"

#include <map>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/Lifecycle.h"

namespace Engine {
struct SceneManager::Loaded {
    static constexpr Teardown TEARDOWN = Teardown::Scenes;
    ~Loaded();
    std::map<std::string, SceneManager::Builder> Builders;
    std::unique_ptr<Scene> Survivors;
    std::unique_ptr<Scene> Active;
    std::unique_ptr<Scene> Scratch;
    struct Pending {
        std::string Name;
        std::shared_ptr<AsyncOperation> Operation;
    };
    std::vector<Pending> PendingLoads;
    bool FrameRunning = false;
};

// The scenes stay readable while their roots go; roots that destroy hooks make go as well.
SceneManager::Loaded::~Loaded() {
    PendingLoads.clear();
    // A destroy hook may add a root to a scene this pass has already emptied, so passes repeat
    // until one finds nothing to destroy.
    for (bool destroyed = true; destroyed;) {
        destroyed = false;
        for (Scene* scene : {Active.get(), Scratch.get(), Survivors.get()}) {
            if (!scene || scene->Roots().empty()) continue;
            DestroyRoots(*scene);
            destroyed = true;
        }
    }
    auto builders = std::move(Builders); // their captures let go with the table already empty
}

SceneManager::Loaded& SceneManager::State() { return World::Current().Get<Loaded>(); }

void SceneManager::Register(const std::string& name, Builder builder) { State().Builders[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return State().Builders.count(name) > 0; }

Scene& SceneManager::ScratchScene() {
    auto& state = State();
    if (!state.Scratch) state.Scratch.reset(new Scene("Untitled", false));
    return *state.Scratch;
}

Scene* SceneManager::ActiveScene() {
    auto& state = State();
    // The scratch scene stands in until a scene is loaded, so the result is not null.
    return state.Active ? state.Active.get() : &ScratchScene();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    auto& state = State();
    std::vector<Scene*> scenes;
    if (state.Survivors) scenes.push_back(state.Survivors.get());
    if (state.Scratch) scenes.push_back(state.Scratch.get());
    if (state.Active) scenes.push_back(state.Active.get());
    return scenes;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->Parent()) object = object->Parent(); // the whole root tree survives
    auto& state = State();
    if (!state.Survivors) state.Survivors.reset(new Scene("DontDestroyOnLoad", true));
    if (object->_scene == state.Survivors.get()) return;
    auto& roots = object->_scene->_roots;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() != object) continue;
        // Ownership moves out before the erase, which would otherwise delete the object.
        std::unique_ptr<GameObject> moved = std::move(*it);
        roots.erase(it);
        moved->_scene = state.Survivors.get();
        state.Survivors->_roots.push_back(std::move(moved));
        return;
    }
}

void SceneManager::Replace(const std::string& name) {
    auto& state = State();
    std::vector<std::unique_ptr<Scene>> old;
    // Emptying both pointers first means that ActiveScene no longer returns a dying scene to the
    // hooks that run below.
    if (state.Active) old.push_back(std::move(state.Active));
    if (state.Scratch) old.push_back(std::move(state.Scratch));
    for (auto& scene : old) DestroyRoots(*scene);
    state.Active.reset(new Scene(name, false));
    // Opened after the old roots are gone, so their hooks are not affected. It closes when this
    // function returns, and the new scene's creation hooks run then.
    Lifecycle::ConstructionScope scope;
    // A builder that throws leaves what it made so far; the run goes on.
    std::string what = "the builder of scene '" + name + "'";
    // Both LoadScene and LoadSceneAsync check the name before it gets here, so the lookup finds a
    // registered builder.
    Guard(what.c_str(), State().Builders[name]);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Diagnostics::Error("no scene named '" + name + "' is registered");
        return false;
    }
    if (State().FrameRunning) State().PendingLoads.push_back({name, std::make_shared<AsyncOperation>()});
    else Replace(name);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Diagnostics::Error("no scene named '" + name + "' is registered");
        return operation; // never completes, like a load that cannot start
    }
    State().PendingLoads.push_back({name, operation});
    return operation;
}

void SceneManager::ProcessPendingLoad() {
    auto& pending = State().PendingLoads;
    if (pending.empty()) return;
    // Builders and hooks may request further loads. Those go into the emptied member list and wait
    // for the next call.
    auto loads = std::move(pending);
    pending.clear();
    // Every requested load happens in order; the last one stays, as with a real background loader.
    for (auto& load : loads) {
        Replace(load.Name);
        // Set after Replace has returned, when the new scene's creation hooks have run.
        load.Operation->_done = true;
    }
}

void SceneManager::SetFrameRunning(bool running) { State().FrameRunning = running; }

void SceneManager::DestroyRoots(Scene& scene) {
    while (!scene._roots.empty()) {
        std::unique_ptr<GameObject> root = std::move(scene._roots.back());
        // Off the list before its hooks run, so a hook may add roots to this scene; the loop then
        // destroys those as well.
        scene._roots.pop_back();
        root->_scene = nullptr;
        Lifecycle::DestroyNow(std::move(root));
    }
}

} // namespace Engine
