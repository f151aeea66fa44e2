/*
 * Connects a component to its object, to the routine scheduler and to the hook driver; routines
 * are filed under the component's instance id.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace Engine {

// Also catches routines that OnDestroy started after teardown had stopped the earlier ones.
Component::~Component() { RoutineScheduler::StopOwner(GetInstanceId()); }

RectTransform& Component::Transform() const { return _gameObject->Transform(); }
const std::string& Component::Name() const { return _gameObject->Name; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Lifecycle::OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    // A destroy request on the GameObject itself is not covered here; Lifecycle tests that
    // separately.
    return _enabled && !_destroyRequested && _gameObject->ActiveInHierarchy();
}

void Component::StartCoroutine(Routine routine) {
    // As a routine would stop at once on an inactive object, it is not started at all.
    if (!_gameObject->ActiveInHierarchy()) {
        Debug::LogWarning("routine not started: '" + Name() + "' is inactive");
        return;
    }
    RoutineScheduler::Start(GetInstanceId(), std::move(routine));
}
void Component::StopAllCoroutines() { RoutineScheduler::StopOwner(GetInstanceId()); }

} // namespace Engine
