/*
 * Awake creates all the pieces with random looks and launch velocities, and Update then moves,
 * turns and fades them by hand. They share one age, so they fade together. Count, Speed, Spread,
 * Size, Spin and the two lists are read only in Awake; Gravity and Lifetime are read each frame.
 */
#include "shell/effects/ParticleBurst.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

void ParticleBurst::Awake() {
    for (int i = 0; i < Count; ++i) {
        Engine::GameObject* piece = Engine::GameObject::Create("Particle", &GetGameObject());
        auto* image = piece->AddComponent<Engine::Image>();
        image->RaycastTarget = false;
        if (!Sprites.empty()) image->Sprite = Engine::Resources::LoadSprite(Sprites[static_cast<size_t>(Engine::Random::Range(0, int(Sprites.size())))]);
        if (!Colors.empty()) image->Color = Colors[static_cast<size_t>(Engine::Random::Range(0, int(Colors.size())))];
        float scale = Engine::Random::Range(0.6f, 1.2f);
        // The height follows the sprite's proportions: with Size 40 and scale 1, a 20 by 40 sprite
        // becomes 40 by 80. Without a sprite the piece is square.
        piece->Transform().SizeDelta = {Size * scale, Size * scale * (image->Sprite ? image->Sprite->NativeSize.y / image->Sprite->NativeSize.x : 1)};
        float angle = (90 + Engine::Random::Range(-Spread / 2, Spread / 2)) * Engine::Mathf::Deg2Rad;
        float speed = Speed * Engine::Random::Range(0.5f, 1.0f);
        _particles.push_back({image, {std::cos(angle) * speed, std::sin(angle) * speed}, Engine::Random::Range(-Spin, Spin)});
    }
}

void ParticleBurst::Update() {
    float dt = Engine::Time::DeltaTime();
    _age += dt;
    float fade = Engine::Mathf::Clamp01(1 - _age / Lifetime);
    for (Particle& particle : _particles) {
        particle.Velocity.y -= Gravity * dt;
        // The cap keeps the factor from going negative on a frame longer than 2/3 s, which would
        // reverse the motion.
        particle.Velocity = particle.Velocity * (1 - std::min(1.0f, 1.5f * dt)); // air drag
        Engine::RectTransform& rect = particle.Image->Transform();
        rect.SetLocalPosition(rect.LocalPosition() + Engine::Vector3(particle.Velocity * dt));
        rect.LocalRotationZ += particle.Spin * dt;
        particle.Image->Color.a = fade;
    }
}
