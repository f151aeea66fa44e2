/*
 * Hands out copies of templates and takes them back for reuse. The free functions find the
 * template's pool by Id, creating it on first use, and pass the work to it. Each copy carries a
 * PoolMember that leads Despawn back to the right pool and records whether the copy is idle.
 */
#include "shell/effects/ZorvyPool.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace ZorvyPool {
namespace {
struct Pools {
    std::map<uint64_t, std::unique_ptr<Pool>> ByTemplate;
};
Pools& All() { return Engine::World::Current().Get<Pools>(); }
} // namespace

Pool::Pool(Engine::Prefab prefab, int capacity) : _prefab(std::move(prefab)) {
    _inactive.reserve(static_cast<size_t>(std::max(0, capacity)));
}

Engine::GameObject* Pool::Spawn(Engine::GameObject* parent) {
    Engine::GameObject* copy = nullptr;
    // An idle copy may have been destroyed meanwhile, for instance along with its parent, so dead
    // entries are dropped until a live one turns up.
    while (!copy && !_inactive.empty()) {
        Engine::GameObject* candidate = _inactive.back().Get();
        _inactive.pop_back();
        if (candidate && !candidate->IsDestroyRequested()) copy = candidate;
    }
    if (!copy) {
        copy = Engine::Instantiate(_prefab, parent);
        if (!copy) return nullptr;
        copy->Name = _prefab.Name + " (" + std::to_string(_nextId++) + ")";
        copy->AddComponent<PoolMember>()->myPool = this;
        return copy;
    }
    copy->GetComponent<PoolMember>()->InPool = false;
    copy->SetParent(parent, false);
    copy->SetAsLastSibling(); // drawn above its siblings, as a new copy would be
    // Activated last, so that components being enabled find the copy already under its new parent.
    copy->SetActive(true);
    return copy;
}

// The copy must carry a PoolMember; the free Despawn checks this first.
void Pool::Despawn(Engine::GameObject& copy) {
    PoolMember* member = copy.GetComponent<PoolMember>();
    // Storing a copy twice would let two later spawns share one object.
    if (member->InPool) return;
    member->InPool = true;
    copy.SetActive(false);
    // Tweens target components, anywhere in the copy: all of them stop, none completes.
    Engine::Tweens::Kill(copy.GetInstanceId(), false, true);
    _inactive.push_back(&copy);
}

// The quantity only reserves list space and makes no copies; it is ignored when the pool already
// exists.
void Init(const Engine::Prefab& prefab, int qty) {
    if (!prefab) return;
    auto& pools = All().ByTemplate;
    if (!pools.count(prefab.Id)) pools.emplace(prefab.Id, std::make_unique<Pool>(prefab, qty));
}

void Preload(const Engine::Prefab& prefab, Engine::GameObject* parent, int qty) {
    Init(prefab, qty);
    // All copies are held before any is returned; returning each at once would make the next Spawn
    // reuse it. Idle copies count too: with 2 idle, asking for 3 creates one.
    std::vector<Engine::GameObject*> copies;
    for (int i = 0; i < qty; ++i)
        if (Engine::GameObject* copy = Spawn(prefab, parent)) copies.push_back(copy);
    for (Engine::GameObject* copy : copies) Despawn(copy);
}

Engine::GameObject* Spawn(const Engine::Prefab& prefab, Engine::GameObject* parent) {
    if (!prefab) {
        Engine::Debug::LogError("ZorvyPool: cannot spawn the empty template '" + prefab.Name + "'");
        return nullptr;
    }
    Init(prefab, DEFAULT_POOL_SIZE);
    return All().ByTemplate.at(prefab.Id)->Spawn(parent);
}

void Despawn(Engine::GameObject* object) {
    if (!object) return;
    PoolMember* member = object->GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        Engine::Destroy(object);
        return;
    }
    member->myPool->Despawn(*object);
}

const Pool* Find(const Engine::Prefab& prefab) {
    auto& pools = All().ByTemplate;
    auto found = pools.find(prefab.Id);
    return found == pools.end() ? nullptr : found->second.get();
}
} // namespace ZorvyPool
