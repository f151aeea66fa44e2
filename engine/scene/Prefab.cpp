/*
 * Numbers templates and builds object trees from them, holding the creation hooks back until the
 * tree is complete.
 */
#include "engine/scene/Prefab.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"

namespace Engine {

uint64_t NextPrefabId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent, bool worldPositionStays) {
    if (!prefab) {
        Diagnostics::Error("instantiate: the template '" + prefab.Name + "' is empty");
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        // Closing this block runs the hooks before the return, unless an outer scope is still
        // open.
        Lifecycle::ConstructionScope scope;
        root = GameObject::Create(prefab.Name, parent);
        prefab.Build(*root);
        if (worldPositionStays) root->Transform().SetWorldPosition(root->Transform().LocalPosition());
    }
    return root;
}

} // namespace Engine
