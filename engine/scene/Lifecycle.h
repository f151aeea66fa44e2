#pragma once
#include <vector>

#include "engine/scene/GameObject.h"

namespace Engine {

// Drives the component hooks. Nothing else calls them, so a component never has to remember a
// base call, and a destroyed component is never called.
class Lifecycle {
public:
    // While a construction scope is open (a template or scene being built), creation hooks wait;
    // closing the outermost scope runs them for the built trees.
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };
    static bool IsConstructing();

    static void OnAttached(Component& component);
    static void OnActivated(GameObject& object);   // became active in the hierarchy
    static void OnDeactivated(GameObject& object); // left the active hierarchy
    static void OnComponentEnabledChanged(Component& component);
    static void RequestDestroy(GameObject& object);
    static void RequestDestroy(Component& component);

    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void FlushDestroys();
    static void BroadcastPause(bool paused);
    static void BroadcastQuit();

    // For scene replacement: tears a root tree down now (hooks, then deletion).
    static void DestroyNow(std::unique_ptr<GameObject> root);

private:
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void TearDown(GameObject& object);
};

} // namespace Engine
