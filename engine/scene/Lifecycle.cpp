/*
 * Calls the component hooks in order, from Awake and OnEnable through Start and the update passes
 * to OnDisable and OnDestroy, and keeps the per-world queues that link these stages. Attaching,
 * activating or switching on a component leads to Enable, which files it for updates, broadcasts
 * and, if needed, Start. RunStarts has to come before the update passes, since they skip a
 * component that has not started; RunLateUpdates also trims the lists. Destroy requests wait for
 * FlushDestroys. A hook may create, switch or delete components, so loops run over copies or fixed
 * counts and check liveness again afterwards.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/core/Guard.h"
#include "engine/runtime/World.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {
// A pointer kept across hook calls, paired with the id that tells whether it still points at a
// live component. Read it through Get, which tests the id first and gives null once the component
// is gone.
struct Entry {
    Component* Pointer;
    ObjectId Id;
    Component* Get() const { return ObjectDB::IsAlive(Id) ? Pointer : nullptr; }
};
struct Queues {
    static constexpr Teardown TEARDOWN = Teardown::Lifecycle;
    // Counts nested scopes; creation hooks wait until it is back at 0.
    int ConstructionDepth = 0;
    std::vector<Entry> Constructed;  // components attached while a construction scope was open
    std::vector<Entry> UpdateList;   // enabled components with an Update or LateUpdate; filtered live
    std::vector<Entry> EnabledList;  // every component enabled at some point, for pause and quit
    size_t EnabledListCompacted = 0; // its size after the last compaction
    // May hold a component twice, when it is switched off and on again before its Start; RunStarts
    // skips the second entry by its _started flag.
    std::vector<Entry> StartQueue;
    // Holds objects and components alike, as ids, because a queued target may be deleted along
    // with its parent before its turn comes.
    std::vector<ObjectId> DestroyQueue;
};
Queues& queues() { return World::Current().Get<Queues>(); }

// Copies the child list so that a hook which adds or removes children does not disturb the loop
// over it.
std::vector<GameObject*> ChildrenOf(GameObject& object) {
    std::vector<GameObject*> children;
    children.reserve(object.ChildCount());
    for (size_t i = 0; i < object.ChildCount(); ++i) children.push_back(object.Child(i));
    return children;
}

// Parent first. The children are listed after fn has run on the parent, so children that fn adds
// are visited too.
template <typename Fn> void ForEachInTree(GameObject& object, const Fn& fn) {
    fn(object);
    for (GameObject* child : ChildrenOf(object)) ForEachInTree(*child, fn);
}

// Children before their parent, the order objects are deleted in: a child's OnDestroy still
// finds its parent whole.
template <typename Fn> void ForEachInTreeChildrenFirst(GameObject& object, const Fn& fn) {
    for (GameObject* child : ChildrenOf(object)) ForEachInTreeChildrenFirst(*child, fn);
    fn(object);
}

// A copy with ids, for loops that call hooks. A component attached during such a loop is not in it
// and gets its hooks through OnAttached.
std::vector<Entry> ComponentsOf(GameObject& object) {
    std::vector<Entry> list;
    for (auto& component : object.Components()) list.push_back({component.get(), component->GetInstanceId()});
    return list;
}

// Accepts null, which Entry::Get returns for a deleted component, and answers false.
bool IsUpdatable(Component* component) {
    return component && !component->GetGameObject().IsDestroyRequested() && component->IsActiveAndEnabled();
}
} // namespace

Lifecycle::ConstructionScope::ConstructionScope() { ++queues().ConstructionDepth; }

Lifecycle::ConstructionScope::~ConstructionScope() {
    Queues& state = queues();
    // An inner scope leaves its components in Constructed for the outermost one, so a nested
    // template wakes together with the tree around it.
    if (--state.ConstructionDepth > 0) return;
    std::vector<Entry> built;
    // Take the list before any hook runs. The depth is 0 by now, so an Awake that instantiates a
    // template opens and closes a scope of its own, which fills and empties Constructed while this
    // loop is still going.
    built.swap(state.Constructed);
    for (const Entry& entry : built) {
        Component* component = entry.Get();
        // Components on inactive objects stay asleep here until OnActivated reaches them. One that
        // is already awake was woken by an earlier hook in this loop that activated its object.
        if (!component || component->_awoken || !component->GetGameObject().ActiveInHierarchy()) continue;
        // Set before the call, so that an activation from inside Awake does not run Awake a second
        // time.
        component->_awoken = true;
        Guard("Awake", [&] { component->Awake(); });
        // Awake may have deleted the component, disabled it or deactivated its object, so all
        // three are asked again.
        if ((component = entry.Get()) && component->_enabled && component->GetGameObject().ActiveInHierarchy())
            Enable(*component);
    }
}

bool Lifecycle::IsConstructing() { return queues().ConstructionDepth > 0; }

void Lifecycle::OnAttached(Component& component) {
    if (IsConstructing()) {
        queues().Constructed.push_back({&component, component.GetInstanceId()});
        return;
    }
    // Left asleep; OnActivated calls Awake when the object first becomes active.
    if (!component.GetGameObject().ActiveInHierarchy()) return;
    component._awoken = true;
    // Taken before Awake, since the reference may be dangling afterwards and the id is what can
    // still be asked.
    ObjectId id = component.GetInstanceId();
    Guard("Awake", [&] { component.Awake(); });
    if (ObjectDB::IsAlive(id) && component._enabled && component.GetGameObject().ActiveInHierarchy()) Enable(component);
}

// Runs OnEnable first and files the component afterwards, if it survived. Callers have checked
// that it is awake, enabled and active.
void Lifecycle::Enable(Component& component) {
    Queues& state = queues();
    ObjectId id = component.GetInstanceId();
    Guard("OnEnable", [&] { component.OnEnable(); });
    if (!ObjectDB::IsAlive(id)) return;
    // Disable leaves the entry in place, so the flag prevents duplicates: a component switched off
    // and on within one frame keeps its single entry and gets one Update, not two.
    if (!component._inUpdateList && !(component._lacksUpdate && component._lacksLateUpdate)) {
        component._inUpdateList = true;
        state.UpdateList.push_back({&component, id});
    }
    if (!component._inEnabledList) {
        component._inEnabledList = true;
        state.EnabledList.push_back({&component, id});
    }
    if (!component._started) state.StartQueue.push_back({&component, id});
}

// Touches no list: the passes filter by live state, and RunLateUpdates removes the entry later.
void Lifecycle::Disable(Component& component) {
    Guard("OnDisable", [&] { component.OnDisable(); });
}

void Lifecycle::OnActivated(GameObject& object) {
    if (IsConstructing()) return;
    ObjectId rootId = object.GetInstanceId();
    ForEachInTree(object, [&](GameObject& node) {
        // Asked anew for each node, because a hook on an earlier node may have deleted the root or
        // switched this branch off again.
        if (!ObjectDB::IsAlive(rootId) || !node.ActiveInHierarchy()) return;
        for (const Entry& entry : ComponentsOf(node)) {
            Component* component = entry.Get();
            if (!component || component->_destroyRequested) continue;
            if (!component->_awoken) {
                component->_awoken = true;
                Guard("Awake", [&] { component->Awake(); });
                if (!(component = entry.Get())) continue;
            }
            if (component->_enabled && node.ActiveInHierarchy()) Enable(*component);
        }
    });
}

void Lifecycle::OnDeactivated(GameObject& object) {
    // Called after the flag changed; visits what was active just before.
    std::function<void(GameObject&, bool)> visit = [&](GameObject& node, bool isRoot) {
        // The root's own flag is already off, so it is exempt from the test. A descendant with its
        // flag off was inactive before this change, and its subtree has no OnDisable due.
        if (!isRoot && !node.ActiveSelf()) return;
        for (const Entry& entry : ComponentsOf(node)) {
            Component* component = entry.Get();
            if (!component) continue;
            // Routines stop even for a disabled component, which gets no OnDisable below.
            RoutineScheduler::StopOwner(component->GetInstanceId());
            if (component->_awoken && component->_enabled && !component->_destroyRequested) Disable(*component);
        }
        std::vector<GameObject*> children;
        for (size_t i = 0; i < node.ChildCount(); ++i) children.push_back(node.Child(i));
        for (GameObject* child : children) visit(*child, false);
    };
    if (IsConstructing()) return;
    visit(object, true);
}

// While the component is asleep or its object inactive, the changed flag is enough: waking or
// activation reads it later.
void Lifecycle::OnComponentEnabledChanged(Component& component) {
    if (IsConstructing() || !component._awoken || !component.GetGameObject().ActiveInHierarchy()) return;
    if (component._enabled) Enable(component);
    else Disable(component);
}

void Lifecycle::RequestDestroy(GameObject& object) {
    if (object._destroyRequested) return;
    // Makes repeated requests harmless and takes the object out of the update passes at once,
    // though it lives on until FlushDestroys.
    object._destroyRequested = true;
    queues().DestroyQueue.push_back(object.GetInstanceId());
}

void Lifecycle::RequestDestroy(Component& component) {
    // The transform cannot be destroyed on its own, so such a request is ignored.
    if (component._destroyRequested || &component == &component.Transform()) return;
    component._destroyRequested = true;
    queues().DestroyQueue.push_back(component.GetInstanceId());
}

void Lifecycle::RunStarts() {
    std::vector<Entry> queue;
    // Components enabled by a Start hook land in the emptied queue and wait for the next
    // RunStarts.
    queue.swap(queues().StartQueue);
    for (const Entry& entry : queue) {
        Component* component = entry.Get();
        // A component that is switched off loses its place here, but Enable queues it again as
        // long as it has not started.
        if (!component || component->_started || !IsUpdatable(component)) continue;
        component->_started = true;
        Guard("Start", [&] { component->Start(); });
    }
}

void Lifecycle::RunUpdates() {
    Queues& state = queues();
    // Update may enable components and so grow the list, which can move its storage. Indexing
    // survives that, and the fixed count leaves newcomers out of this pass.
    size_t count = state.UpdateList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = state.UpdateList[i].Get();
        if (component && component->_started && !component->_lacksUpdate && IsUpdatable(component))
            Guard("Update", [&] { component->Update(); });
    }
}

void Lifecycle::RunLateUpdates() {
    Queues& state = queues();
    size_t count = state.UpdateList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = state.UpdateList[i].Get();
        if (component && component->_started && !component->_lacksLateUpdate && IsUpdatable(component))
            Guard("LateUpdate", [&] { component->LateUpdate(); });
    }
    // Drop entries of components that are gone, switched off or without either hook; an enabled
    // one re-enters when it is enabled again.
    std::erase_if(state.UpdateList, [](const Entry& entry) {
        Component* component = entry.Get();
        if (component && IsUpdatable(component) && !(component->_lacksUpdate && component->_lacksLateUpdate)) return false;
        // Must be cleared with the entry, or Enable would take the component for listed and it
        // would get no more updates.
        if (component) component->_inUpdateList = false;
        return true;
    });
    // The same for the pause and quit list, once it has doubled since it was last cut down.
    if (state.EnabledList.size() > 2 * state.EnabledListCompacted + 64) {
        std::erase_if(state.EnabledList, [](const Entry& entry) {
            Component* component = entry.Get();
            if (component && IsUpdatable(component)) return false;
            if (component) component->_inEnabledList = false;
            return true;
        });
        // Sets the next threshold. At first the list is cut when it exceeds 64 entries; if 50
        // remain, the next cut comes above 164.
        state.EnabledListCompacted = state.EnabledList.size();
    }
}

// Runs the closing hooks for a whole tree and leaves the deletion to the caller.
void Lifecycle::TearDown(GameObject& object) {
    bool wasActive = object.ActiveInHierarchy();
    ForEachInTreeChildrenFirst(object, [&](GameObject& node) {
        // A child's hook may have switched this node off already; OnDeactivated has then called
        // OnDisable, and it must not run twice.
        bool nodeActive = wasActive && node.ActiveInHierarchy();
        for (const Entry& entry : ComponentsOf(node)) {
            Component* component = entry.Get();
            if (!component) continue;
            RoutineScheduler::StopOwner(entry.Id);
            if (nodeActive && component->_awoken && component->_enabled) Disable(*component);
            // A component that was never awake gets no OnDestroy, so the two hooks stay paired.
            if ((component = entry.Get()) && component->_awoken) Guard("OnDestroy", [&] { component->OnDestroy(); });
        }
    });
}

void Lifecycle::DestroyNow(std::unique_ptr<GameObject> root) {
    TearDown(*root);
    root.reset();
}

void Lifecycle::FlushDestroys() {
    Queues& state = queues();
    // Hooks may request further destruction, so the queue is taken in batches until none is left.
    while (!state.DestroyQueue.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(state.DestroyQueue);
        for (ObjectId id : queue) {
            Object* target = ObjectDB::Get(id);
            // Gone already, for example a child whose parent stood earlier in the queue.
            if (!target) continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                TearDown(*object);
                if (ObjectDB::IsAlive(id)) object->DetachAndDelete();
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                RoutineScheduler::StopOwner(id);
                if (component->_awoken && component->_enabled && component->GetGameObject().ActiveInHierarchy()) Disable(*component);
                if (ObjectDB::IsAlive(id) && component->_awoken) Guard("OnDestroy", [&] { component->OnDestroy(); });
                if (ObjectDB::IsAlive(id)) component->GetGameObject().RemoveComponent(component);
            }
        }
    }
}

void Lifecycle::BroadcastPause(bool paused) {
    Queues& state = queues();
    // Components enabled by a hook during the broadcast are not told. The list also holds
    // components switched off since, hence the live test.
    size_t count = state.EnabledList.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* component = state.EnabledList[i].Get(); IsUpdatable(component))
            Guard("OnApplicationPause", [&] { component->OnApplicationPause(paused); });
}

void Lifecycle::BroadcastQuit() {
    Queues& state = queues();
    size_t count = state.EnabledList.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* component = state.EnabledList[i].Get(); IsUpdatable(component))
            Guard("OnApplicationQuit", [&] { component->OnApplicationQuit(); });
}

} // namespace Engine
