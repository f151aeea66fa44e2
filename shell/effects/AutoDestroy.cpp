#include "shell/effects/AutoDestroy.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "shell/effects/ZorvyPool.h"

void AutoDestroy::Update() {
    _timeLife += Engine::Time::DeltaTime();
    if (_timeLife < DestructionTime || GetGameObject().IsDestroyRequested()) return;
    // A pooled copy goes back to its pool instead; anything else is destroyed.
    ZorvyPool::Despawn(&GetGameObject());
}
