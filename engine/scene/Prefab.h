#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"

namespace Engine {

uint64_t NextPrefabId();

// An object template built in code: Build receives the new root and creates its children and
// components and wires their fields. Instantiating runs the creation hooks once it is built.
// Every template made gets its own Id, which its copies share: what keys a pool of its copies.
struct Prefab {
    std::string Name;
    std::function<void(GameObject& root)> Build;
    uint64_t Id = NextPrefabId();
    explicit operator bool() const { return static_cast<bool>(Build); }
};

// A copy of the template under `parent` (null: a root of the active scene). With
// `worldPositionStays` the template's position is taken as a world position.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr, bool worldPositionStays = false);

template <typename T> T* Instantiate(const Prefab& prefab, GameObject* parent = nullptr) {
    GameObject* object = Instantiate(prefab, parent);
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace Engine
