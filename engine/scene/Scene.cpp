#include "engine/scene/Scene.h"

#include <map>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"

namespace Engine {
namespace {
std::map<std::string, SceneManager::Builder>& builders() {
    static std::map<std::string, SceneManager::Builder> table;
    return table;
}
struct Loaded {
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
Loaded& loaded() {
    static Loaded state;
    return state;
}
} // namespace

void SceneManager::Register(const std::string& name, Builder builder) { builders()[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return builders().count(name) > 0; }

Scene& SceneManager::ScratchScene() {
    auto& state = loaded();
    if (!state.Scratch) state.Scratch.reset(new Scene("Untitled", false));
    return *state.Scratch;
}

Scene* SceneManager::ActiveScene() {
    auto& state = loaded();
    return state.Active ? state.Active.get() : &ScratchScene();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    auto& state = loaded();
    std::vector<Scene*> scenes;
    if (state.Survivors) scenes.push_back(state.Survivors.get());
    if (state.Scratch) scenes.push_back(state.Scratch.get());
    if (state.Active) scenes.push_back(state.Active.get());
    return scenes;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->Parent()) object = object->Parent(); // the whole root tree survives
    auto& state = loaded();
    if (!state.Survivors) state.Survivors.reset(new Scene("DontDestroyOnLoad", true));
    if (object->_scene == state.Survivors.get()) return;
    auto& roots = object->_scene->_roots;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() != object) continue;
        std::unique_ptr<GameObject> moved = std::move(*it);
        roots.erase(it);
        moved->_scene = state.Survivors.get();
        state.Survivors->_roots.push_back(std::move(moved));
        return;
    }
}

void SceneManager::Replace(const std::string& name) {
    auto& state = loaded();
    std::vector<std::unique_ptr<Scene>> old;
    if (state.Active) old.push_back(std::move(state.Active));
    if (state.Scratch) old.push_back(std::move(state.Scratch));
    for (auto& scene : old) {
        while (!scene->_roots.empty()) {
            std::unique_ptr<GameObject> root = std::move(scene->_roots.back());
            scene->_roots.pop_back();
            root->_scene = nullptr;
            Lifecycle::DestroyNow(std::move(root));
        }
    }
    state.Active.reset(new Scene(name, false));
    Lifecycle::ConstructionScope scope;
    // A builder that throws leaves what it made so far; the run goes on.
    std::string what = "the builder of scene '" + name + "'";
    Guard(what.c_str(), builders()[name]);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Diagnostics::Error("no scene named '" + name + "' is registered");
        return false;
    }
    if (loaded().FrameRunning) loaded().PendingLoads.push_back({name, std::make_shared<AsyncOperation>()});
    else Replace(name);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Diagnostics::Error("no scene named '" + name + "' is registered");
        return operation; // never completes, like a load that cannot start
    }
    loaded().PendingLoads.push_back({name, operation});
    return operation;
}

void SceneManager::ProcessPendingLoad() {
    auto& pending = loaded().PendingLoads;
    if (pending.empty()) return;
    auto loads = std::move(pending);
    pending.clear();
    // Every requested load happens in order; the last one stays, as with a real background loader.
    for (auto& load : loads) {
        Replace(load.Name);
        load.Operation->_done = true;
    }
}

void SceneManager::SetFrameRunning(bool running) { loaded().FrameRunning = running; }

void SceneManager::Reset() {
    auto& state = loaded();
    state.PendingLoads.clear();
    state.FrameRunning = false;
    for (auto* slot : {&state.Active, &state.Scratch, &state.Survivors}) {
        if (!*slot) continue;
        auto& roots = (*slot)->_roots;
        while (!roots.empty()) {
            std::unique_ptr<GameObject> root = std::move(roots.back());
            roots.pop_back();
            root->_scene = nullptr;
            Lifecycle::DestroyNow(std::move(root));
        }
        slot->reset();
    }
    builders().clear(); // a scene registered for one run or test is not there for the next
}

} // namespace Engine
