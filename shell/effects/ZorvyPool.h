#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Engine {
class GameObject;
}

// Reuses deactivated copies of object templates instead of creating and destroying them. Pools
// are keyed by the template's Id, live as long as the engine's world and never shrink.
namespace ZorvyPool {
constexpr int DEFAULT_POOL_SIZE = 3;

class Pool {
public:
    explicit Pool(Engine::Prefab prefab, int capacity);
    Engine::GameObject* Spawn(Engine::GameObject* parent);
    void Despawn(Engine::GameObject& copy);
    size_t InactiveCount() const { return _inactive.size(); }

private:
    int _nextId = 1;
    std::vector<Engine::Ref<Engine::GameObject>> _inactive; // a stack: the last returned is reused first
    Engine::Prefab _prefab;
};

void Init(const Engine::Prefab& prefab, int qty);
// `qty` copies made under `parent` and returned at once, ready to spawn.
void Preload(const Engine::Prefab& prefab, Engine::GameObject* parent, int qty);
// An active copy under `parent`, as its last child; null (with a line) for an empty template.
Engine::GameObject* Spawn(const Engine::Prefab& prefab, Engine::GameObject* parent);
// Returns a copy to its pool; an object the pool did not make is destroyed.
void Despawn(Engine::GameObject* object);
// The pool of this template, or null before its first use.
const Pool* Find(const Engine::Prefab& prefab);
} // namespace ZorvyPool

// On every copy a pool makes.
class PoolMember : public Engine::Component {
public:
    ZorvyPool::Pool* myPool = nullptr;
    bool InPool = false; // returned and not spawned since: a second return is ignored
};
