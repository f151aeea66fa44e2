/*
 * Builds and rearranges a tree in which a parent, or the scene for a root, owns its nodes through
 * unique_ptr and children point back with raw pointers. Create and SetParent place a node in its
 * owner's vector, and Release takes it out again. The cached hierarchy flag is refreshed after a
 * switch or a move, and its values before and after decide which Lifecycle call follows. Destroy
 * hands a request to Lifecycle, while DetachAndDelete frees the subtree at once.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace Engine {

GameObject::GameObject(std::string name) : Name(std::move(name)) {
    // Does not go through Attach, because the object has no place in the tree yet; Create reports
    // the transform to Lifecycle once it has one.
    auto transform = std::make_unique<RectTransform>();
    _transform = transform.get();
    transform->_gameObject = this;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order, so ids vanish leaf-first.
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(name));
    GameObject* raw = object.get();
    if (parent) {
        raw->_parent = parent;
        // A new object is itself active, so the parent's flag alone settles its own.
        raw->_activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(object));
        parent->NotifyChildrenChanged();
    } else {
        Scene* scene = SceneManager::ActiveScene();
        raw->_scene = scene;
        scene->_roots.push_back(std::move(object));
    }
    Lifecycle::OnAttached(raw->Transform());
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before Lifecycle hears of the component, since GetGameObject dereferences it.
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    Lifecycle::OnAttached(*raw);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Under an inactive parent the flag is false before and after, so a switch there changes
    // _activeSelf and notifies the parent but calls neither Lifecycle method.
    bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    RefreshActiveInHierarchy();
    bool isActive = ActiveInHierarchy();
    if (_parent) _parent->NotifyChildrenChanged();
    if (!wasActive && isActive) Lifecycle::OnActivated(*this);
    else if (wasActive && !isActive) Lifecycle::OnDeactivated(*this);
}

GameObject* GameObject::Find(const std::string& path) const {
    size_t slash = path.find('/');
    // For "Panel/Icon" the head is "Panel" and the rest, "Icon", is looked up in that child. With
    // no slash, substr takes the whole string.
    std::string head = path.substr(0, slash);
    for (auto& child : _children) {
        if (child->Name != head || child->_destroyRequested) continue;
        if (slash == std::string::npos) return child.get();
        // A miss goes on to the next child of the same name, so a second "Panel" that does hold an
        // "Icon" is still found.
        if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

size_t GameObject::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    size_t current = SiblingIndex();
    // Too large an index means last: 9 among four siblings becomes 3.
    index = std::min(index, siblings.size() - 1);
    if (current == index) return;
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<long>(current));
    // The index counts places after the removal: moving A to 2 in A B C D leaves B C D, then gives
    // B C A D.
    siblings.insert(siblings.begin() + static_cast<long>(index), std::move(self));
    if (_parent) _parent->NotifyChildrenChanged();
}

void GameObject::SetAsLastSibling() {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    SetSiblingIndex(siblings.size() - 1);
}

std::unique_ptr<GameObject> GameObject::Release() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    size_t index = SiblingIndex();
    // Ownership is moved out before the erase, which would otherwise delete this object.
    std::unique_ptr<GameObject> self = std::move(siblings[index]);
    siblings.erase(siblings.begin() + static_cast<long>(index));
    GameObject* oldParent = _parent;
    _parent = nullptr;
    _scene = nullptr;
    // Told only once the links are cleared, so the handlers see the object already gone from the
    // parent.
    if (oldParent) oldParent->NotifyChildrenChanged();
    return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // A root of another scene passes this test with a null parent and moves to the active scene.
    if (parent == _parent && (parent || _scene == SceneManager::ActiveScene())) return;
    for (GameObject* p = parent; p; p = p->_parent)
        if (p == this) return; // never under its own subtree
    // Read while the old parent is still linked, as the move changes what the local values are
    // relative to.
    Vector3 worldPosition = Transform().WorldPosition();
    float worldRotation = Transform().WorldRotationZ();
    bool wasActive = ActiveInHierarchy();
    std::unique_ptr<GameObject> self = Release();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
        parent->NotifyChildrenChanged();
    } else {
        _scene = SceneManager::ActiveScene();
        _scene->_roots.push_back(std::move(self));
    }
    // The new parent may differ in activity, so the flag is settled for the whole subtree before
    // it is compared with wasActive.
    RefreshActiveInHierarchy();
    if (worldPositionStays) {
        Transform().SetWorldPosition(worldPosition);
        Transform().SetWorldRotationZ(worldRotation);
    }
    bool isActive = ActiveInHierarchy();
    if (!wasActive && isActive) Lifecycle::OnActivated(*this);
    else if (wasActive && !isActive) Lifecycle::OnDeactivated(*this);
}

Scene* GameObject::GetScene() const {
    // Only roots carry a scene pointer, so a child has to climb to its root.
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_scene;
}

void GameObject::RefreshActiveInHierarchy() {
    const bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (active == _activeInHierarchy) return; // the subtree below already agrees
    _activeInHierarchy = active;
    // Runs after this node's flag is set, because each child reads it from its parent.
    for (auto& child : _children) child->RefreshActiveInHierarchy();
}

void GameObject::NotifyChildrenChanged() {
    // Goes by index and rereads the size, since a handler may add a component and so reallocate
    // the vector.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i].get();
        if (!component->_destroyRequested) Guard("OnChildrenChanged", [&] { component->OnChildrenChanged(); });
    }
}

bool GameObject::IsDestroyRequested() const {
    for (const GameObject* node = this; node; node = node->_parent)
        if (node->_destroyRequested) return true;
    return false;
}

// The released pointer is the sole owner, so this object no longer exists when the call returns.
void GameObject::DetachAndDelete() { Release().reset(); }

void GameObject::RemoveComponent(Component* component) {
    // Destroys the component at once; a pointer that is not in the list changes nothing.
    std::erase_if(_components, [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
}

void Destroy(GameObject* object) {
    if (object) Lifecycle::RequestDestroy(*object);
}

void Destroy(Component* component) {
    if (component) Lifecycle::RequestDestroy(*component);
}

} // namespace Engine
