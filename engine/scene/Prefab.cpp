/*
 * Turns a code-built template into a live object tree: the root is created under the parent, then
 * Build fills it, all inside one construction scope that closes before the caller gets the root.
 */
#include "engine/scene/Prefab.h"

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"

namespace Engine {

GameObject* Instantiate(const Prefab& prefab, GameObject* parent, bool worldPositionStays) {
    if (!prefab) {
        Diagnostics::Error("instantiate: the template '" + prefab.Name + "' is empty");
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        Lifecycle::ConstructionScope scope;
        root = GameObject::Create(prefab.Name, parent);
        prefab.Build(*root);
        // Under a parent at (100, 0), a built local position of (10, 0) then means world (10, 0),
        // not (110, 0).
        if (worldPositionStays) root->Transform().SetWorldPosition(root->Transform().LocalPosition());
    }
    return root;
}

} // namespace Engine
