#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

// A short burst of small images thrown out from the object's centre, falling under gravity,
// spinning and fading: sparkles where a tube is finished, confetti at a win. Each activation
// launches it afresh, so a pooled copy bursts again. Its object removes itself with an AutoDestroy.
// With motion reduced the pieces appear scattered where the burst would take them, and only fade.
class ParticleBurst : public Engine::Component {
public:
    std::vector<std::string> Sprites; // resource paths, picked at random per particle
    std::vector<Engine::Color> Colors;
    int Count = 12;
    float Speed = 600;     // canvas units per second at launch, varied per particle
    float Spread = 360;    // degrees around straight up
    float Gravity = 0;     // canvas units per second squared, downwards
    float Lifetime = 0.8f; // seconds until a particle has faded out
    float Size = 40;
    float Spin = 0;                  // degrees per second, varied per particle
    Engine::Ref<Engine::Image> Glow; // may be unset: swells and fades at each burst

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        Engine::Image* Image;
        Engine::Vector2 Velocity;
        float Spin;
    };
    std::vector<Particle> _particles;
    float _age = 0;
    bool _still = false; // this burst, with motion reduced
    Engine::Color _glowColor;
};
