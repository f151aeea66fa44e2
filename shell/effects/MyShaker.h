#pragma once
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

// Shakes its object around its resting place; the object springs back every frame.
class MyShaker : public Engine::Component {
public:
    struct Parameters {
        float Force = 1;       // local units
        float Duration = 0.5f; // seconds
        float Damper = 0.98f;  // amplitude kept per frame, at most 1
    };
    float ReturnToNormalSpeed = 8; // spring-back rate per second

    void Shake(float force, float duration, float damper);
    void Shake(const Parameters& parameters) { Shake(parameters.Force, parameters.Duration, parameters.Damper); }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine ShakeRoutine(float force, float duration, float damper);
    Engine::Vector3 _startPosition;
};
