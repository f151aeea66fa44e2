/*
 * Builds two prefabs, each a name paired with a function that furnishes an empty root object. Both
 * functions configure a ParticleBurst and leave removal to an AutoDestroy whose time has to
 * outlast the visuals.
 */
#include "shell/effects/EffectTemplates.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "shell/effects/AutoDestroy.h"
#include "shell/effects/ParticleBurst.h"

namespace EffectTemplates {

Engine::Prefab Completion() {
    return {"CompleteEffect", [](Engine::GameObject& root) {
                root.Transform().SizeDelta = {0, 0};
                Engine::GameObject* glow = Engine::GameObject::Create("Glow", &root);
                auto* image = glow->AddComponent<Engine::Image>();
                image->Sprite = Engine::Resources::LoadSprite("Sprites/fx/glow");
                image->Color = {1, 0.95f, 0.7f, 0.9f};
                image->RaycastTarget = false;
                glow->Transform().SizeDelta = {420, 420};
                glow->Transform().LocalScale = {0.3f, 0.3f, 1};
                Engine::Tweens::Scale(glow->Transform(), 1.2f, 0.5f);
                // The fade overlaps the growth: it starts at 0.2 s, while the scale runs until 0.5
                // s, and ends at 0.8 s.
                Engine::Tweens::Fade(*image, 0, 0.6f).SetDelay(0.2f);
                auto* sparkles = root.AddComponent<ParticleBurst>();
                sparkles->Sprites = {"Sprites/fx/sparkle"};
                sparkles->Colors = {{1, 1, 1, 1}, {1, 0.92f, 0.55f, 1}, {0.75f, 0.95f, 1, 1}};
                sparkles->Count = 14;
                sparkles->Speed = 700;
                sparkles->Lifetime = 0.7f;
                sparkles->Size = 44;
                sparkles->Spin = 180;
                // One second outlasts the glow (0.8 s) and the sparkles (0.7 s); a shorter time
                // would cut them off.
                root.AddComponent<AutoDestroy>()->DestructionTime = 1;
            }};
}

Engine::Prefab Confetti(const std::array<const char*, 12>& palette) {
    // The array is captured by value, but its elements are pointers, so the strings must outlive
    // the prefab.
    return {"WinEffect", [palette](Engine::GameObject& root) {
                root.Transform().SizeDelta = {0, 0};
                auto* confetti = root.AddComponent<ParticleBurst>();
                confetti->Sprites = {"Sprites/fx/confetti_rect", "Sprites/fx/confetti_circle", "Sprites/fx/sparkle"};
                // Entries that do not parse are skipped; if none parse, Colors stays empty and the
                // particles keep their image's own colour.
                for (const char* html : palette)
                    if (Engine::Color color; Engine::Color::TryParseHtml(html, color)) confetti->Colors.push_back(color);
                confetti->Count = 36;
                confetti->Speed = 1500;
                // Launch angles run from 10 to 170 degrees, so each piece starts upwards.
                confetti->Spread = 160;
                confetti->Gravity = 1600;
                confetti->Lifetime = 1.8f;
                confetti->Size = 34;
                confetti->Spin = 540;
                root.AddComponent<AutoDestroy>()->DestructionTime = 2;
            }};
}

} // namespace EffectTemplates
