#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

class Scene;

// A named node of the object tree. It owns its components (the first is always its
// RectTransform) and its children, in sibling (draw) order.
class GameObject : public Object {
public:
    std::string Name;

    // A new active object under `parent`, or a root of the active scene when `parent` is null.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    ~GameObject() override;

    RectTransform& Transform() const { return *_transform; }

    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <typename T> T* GetComponent() const {
        for (auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->_destroyRequested) return match;
        return nullptr;
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->_destroyRequested) out.push_back(match);
        for (auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    GameObject* Child(size_t index) const { return _children[index].get(); }
    // The child with this name, or a path of names separated by "/"; null when there is none.
    GameObject* Find(const std::string& path) const;
    size_t SiblingIndex() const;
    void SetAsLastSibling();
    void SetSiblingIndex(size_t index);
    // Moves under `parent` (null: a root of the active scene). With `worldPositionStays` the
    // object keeps its place on screen, otherwise its local values are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    Scene* GetScene() const;
    // Asked for this object or an ancestor: the whole subtree reads as gone at once, and a child
    // moved out before the frame ends is spared.
    bool IsDestroyRequested() const;

private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void NotifyChildrenChanged();
    // Recomputes the cached hierarchy flag here and below, after a switch or a move.
    void RefreshActiveInHierarchy();
    std::unique_ptr<GameObject> Release(); // takes this object out of its parent or scene
    void DetachAndDelete();
    void RemoveComponent(Component* component);

    RectTransform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr; // set on roots only
    bool _activeSelf = true;
    bool _activeInHierarchy = true; // _activeSelf and every ancestor's

    bool _destroyRequested = false;
};

template <typename T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }

// Destruction is deferred to the end of the frame; the object reads as gone from then on.
void Destroy(GameObject* object);
void Destroy(Component* component);

} // namespace Engine
