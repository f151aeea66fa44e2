#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Prefab.h"

class FlashEfffect;
namespace Engine {
class GameObject;
}

// The game's short effects, each removing itself when done.
namespace EffectTemplates {
// Sparkles and a soft glow where a tube has just been finished.
Engine::Prefab Completion();
// A burst of confetti in the given colours ("#rrggbb"), for the victory sequence.
Engine::Prefab Confetti(const std::array<const char*, 12>& palette);
// A shine sweeping, now and then, across the face of a "ui/button_wide" pill on `button`.
FlashEfffect& AddShine(Engine::GameObject& button);
} // namespace EffectTemplates
