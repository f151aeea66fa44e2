#pragma once
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class RectTransform;
class Routine;

// Base of everything attached to a GameObject. The runtime calls the hooks; a subclass overrides
// the ones it needs and never has to call the base versions.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    RectTransform& Transform() const;
    const std::string& Name() const;
    template <typename T> T* GetComponent() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Routines run on this component and stop when its object leaves the active hierarchy or is destroyed.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions only note that the kind has none, so the frame stops calling it.
    virtual void Update() { _lacksUpdate = true; }
    virtual void LateUpdate() { _lacksLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // A child of this component's object was shown, hidden, added, removed or moved.
    virtual void OnChildrenChanged() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _inUpdateList = false;
    bool _inEnabledList = false;
    bool _lacksUpdate = false;
    bool _lacksLateUpdate = false;
    bool _destroyRequested = false;
};

} // namespace Engine
