/*
 * Random kicks from a coroutine push the object about while Update pulls it back to the position
 * stored in Start. Overlapping shakes each run their own coroutine and add up.
 */
#include "shell/effects/MyShaker.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"

void MyShaker::Start() { _startPosition = Transform().LocalPosition(); }

void MyShaker::Update() {
    // At 60 frames per second this closes 8 / 60, about 13%, of the gap per frame; the cap stops a
    // long frame from overshooting.
    float t = std::min(1.0f, Engine::Time::DeltaTime() * ReturnToNormalSpeed);
    Engine::Vector3 position = Transform().LocalPosition();
    Transform().SetLocalPosition(position + (_startPosition - position) * t);
}

void MyShaker::Shake(float force, float duration, float damper) {
    // A damper above 1 would grow the shake without bound.
    StartCoroutine(ShakeRoutine(force, duration, std::min(damper, 1.0f)));
}

Engine::Routine MyShaker::ShakeRoutine(float force, float duration, float damper) {
    float time = 0, amplitude = force;
    while (time <= duration) {
        Engine::Vector3 kick{Engine::Random::Range(-amplitude, amplitude), Engine::Random::Range(-amplitude, amplitude), 0};
        Transform().SetLocalPosition(Transform().LocalPosition() + kick);
        amplitude *= damper;
        time += Engine::Time::DeltaTime();
        co_await Engine::WaitOneFrame();
    }
}
