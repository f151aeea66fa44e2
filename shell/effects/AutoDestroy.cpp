/*
 * Adds up frame time and requests destruction once the total reaches DestructionTime.
 */
#include "shell/effects/AutoDestroy.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void AutoDestroy::Update() {
    _timeLife += Engine::Time::DeltaTime();
    if (_timeLife >= DestructionTime && !GetGameObject().IsDestroyRequested()) Engine::Destroy(&GetGameObject());
}
