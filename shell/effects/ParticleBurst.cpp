/*
 * Throws out a set of images that are created once and relaunched on each activation. Awake makes
 * the pieces, OnEnable gives them a new look and motion, and Update moves and fades them. The
 * _still flag, read once per activation, makes Update skip movement but not fading.
 */
#include "shell/effects/ParticleBurst.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "shell/base/ReducedMotion.h"

namespace {
// Still pieces lie about where a moving one would be this long after the burst.
constexpr float STILL_SPREAD_SECONDS = 0.25f;
} // namespace

// Count is read only here, so changing it later does not change the number of pieces. The glow's
// colour is saved because each burst fades it out.
void ParticleBurst::Awake() {
    for (int i = 0; i < Count; ++i) {
        Engine::GameObject* piece = Engine::GameObject::Create("Particle", &GetGameObject());
        auto* image = piece->AddComponent<Engine::Image>();
        image->RaycastTarget = false;
        _particles.push_back({image, {}, 0});
    }
    if (Glow) _glowColor = Glow->Color;
}

// Every burst draws its particles anew: look, size, direction, speed and spin.
void ParticleBurst::OnEnable() {
    _age = 0;
    _still = ReducedMotion::IsOn();
    for (Particle& particle : _particles) {
        Engine::Image* image = particle.Image;
        if (!Sprites.empty()) image->Sprite = Engine::Resources::LoadSprite(Sprites[static_cast<size_t>(Engine::Random::Range(0, int(Sprites.size())))]);
        if (!Colors.empty()) image->Color = Colors[static_cast<size_t>(Engine::Random::Range(0, int(Colors.size())))];
        float scale = Engine::Random::Range(0.6f, 1.2f);
        Engine::RectTransform& rect = image->Transform();
        // Size sets the width; the height follows the sprite's proportions, or equals the width
        // without a sprite.
        rect.SizeDelta = {Size * scale, Size * scale * (image->Sprite ? image->Sprite->NativeSize.y / image->Sprite->NativeSize.x : 1)};
        // 90 degrees is straight up, so a Spread of 160 gives angles from 10 to 170.
        float angle = (90 + Engine::Random::Range(-Spread / 2, Spread / 2)) * Engine::Mathf::Deg2Rad;
        float speed = Speed * Engine::Random::Range(0.5f, 1.0f);
        particle.Velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        particle.Spin = Engine::Random::Range(-Spin, Spin);
        rect.LocalRotationZ = 0;
        if (!_still) {
            rect.SetLocalPosition({0, 0, 0});
            continue;
        }
        // A piece launched at 1000 units per second is placed 250 units out, with gravity and drag
        // left out.
        rect.SetLocalPosition(Engine::Vector3(particle.Velocity * STILL_SPREAD_SECONDS));
        particle.Velocity = {0, 0};
        particle.Spin = 0;
    }
    if (Engine::Image* glow = Glow.Get()) {
        // Undoes the previous burst's fade and swelling, which would otherwise leave a reused glow
        // invisible.
        glow->Color = _glowColor;
        glow->Transform().LocalScale = _still ? Engine::Vector3{1, 1, 1} : Engine::Vector3{0.3f, 0.3f, 1};
        if (!_still) Engine::Tweens::Scale(glow->Transform(), 1.2f, 0.5f);
        Engine::Tweens::Fade(*glow, 0, 0.6f).SetDelay(0.2f);
    }
}

void ParticleBurst::Update() {
    float dt = Engine::Time::DeltaTime();
    _age += dt;
    // Halfway through Lifetime this is 0.5. It replaces the alpha of the chosen colour, and stays
    // 0 once the time is up.
    float fade = Engine::Mathf::Clamp01(1 - _age / Lifetime);
    for (Particle& particle : _particles) {
        particle.Image->Color.a = fade;
        if (_still) continue;
        particle.Velocity.y -= Gravity * dt;
        // A 1/60 s frame keeps 97.5% of the speed. The cap makes a frame longer than 2/3 s stop
        // the piece instead of reversing it.
        particle.Velocity = particle.Velocity * (1 - std::min(1.0f, 1.5f * dt)); // air drag
        Engine::RectTransform& rect = particle.Image->Transform();
        rect.SetLocalPosition(rect.LocalPosition() + Engine::Vector3(particle.Velocity * dt));
        rect.LocalRotationZ += particle.Spin * dt;
    }
}
