#pragma once
#include "engine/scene/Component.h"

// Removes its object a fixed time after the object became active: a pool's copy is returned to
// its pool, any other object is destroyed.
class AutoDestroy : public Engine::Component {
public:
    float DestructionTime = 2;

protected:
    void OnEnable() override { _timeLife = 0; }
    void Update() override;

private:
    float _timeLife = 0;
};
