/*
 * Describes the short effects as prefabs whose lambdas fill in a root object, and adds a repeating
 * shine to an existing button. The two burst prefabs pair a ParticleBurst, which does the drawing,
 * with an AutoDestroy, which removes the root. The removal time must outlast the slowest fade, or
 * the effect is cut off while still visible.
 */
#include "shell/effects/EffectTemplates.h"

#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/TemplateBuilder.h"
#include "shell/effects/AutoDestroy.h"
#include "shell/effects/FlashEfffect.h"
#include "shell/effects/ParticleBurst.h"

namespace EffectTemplates {
namespace {
using namespace Engine::TemplateBuilder;

// The pill's face in ui/button_wide (420 x 140): x 6..414, y 4..118 from the top, round ends of
// radius 57; as a convex polygon in normalised coordinates (y up), counter-clockwise.
std::vector<Engine::Vector2> PillFace() {
    // CENTRE_Y turns the face's middle, 61 from the top, into 79 from the bottom, so the face
    // covers y 22 to 136.
    constexpr float W = 420, H = 140, LEFT = 6, RIGHT = 414, CENTRE_Y = H - 61, RADIUS = 57;
    constexpr int STEPS = 6; // per end
    std::vector<Engine::Vector2> shape;
    // Adds half a circle as 7 points, 30 degrees apart, both ends included.
    auto end = [&](float cx, float fromDegrees) {
        for (int i = 0; i <= STEPS; ++i) {
            float angle = (fromDegrees + 180.0f * float(i) / STEPS) * Engine::Mathf::Deg2Rad;
            shape.push_back({(cx + RADIUS * std::cos(angle)) / W, (CENTRE_Y + RADIUS * std::sin(angle)) / H});
        }
    };
    // The right end runs from bottom to top around x = 357 and the left from top to bottom around
    // x = 63. This order keeps the polygon counter-clockwise, and the straight edges are simply
    // the joins between the two arcs.
    end(RIGHT - RADIUS, -90);
    end(LEFT + RADIUS, 90);
    return shape;
}
} // namespace

Engine::Prefab Completion() {
    return {"CompleteEffect", [](Engine::GameObject& root) {
                root.Transform().SizeDelta = {0, 0};
                Engine::Image* image = AddImage(*Child("Glow", root, {420, 420}), "Sprites/fx/glow", {1, 0.95f, 0.7f, 0.9f});
                image->RaycastTarget = false;
                auto* sparkles = root.AddComponent<ParticleBurst>();
                sparkles->Glow = image;
                sparkles->Sprites = {"Sprites/fx/sparkle"};
                sparkles->Colors = {{1, 1, 1, 1}, {1, 0.92f, 0.55f, 1}, {0.75f, 0.95f, 1, 1}};
                sparkles->Count = 14;
                sparkles->Speed = 700;
                sparkles->Lifetime = 0.7f;
                sparkles->Size = 44;
                sparkles->Spin = 180;
                // The sparkles fade out in 0.7 s and the glow in 0.2 + 0.6 = 0.8 s, both before
                // this.
                root.AddComponent<AutoDestroy>()->DestructionTime = 1;
            }};
}

Engine::Prefab Confetti(const std::array<const char*, 12>& palette) {
    // The array is captured by value because the lambda can run after this call returns. Only the
    // pointers are copied, so the strings must outlive the prefab.
    return {"WinEffect", [palette](Engine::GameObject& root) {
                root.Transform().SizeDelta = {0, 0};
                auto* confetti = root.AddComponent<ParticleBurst>();
                confetti->Sprites = {"Sprites/fx/confetti_rect", "Sprites/fx/confetti_circle", "Sprites/fx/sparkle"};
                // A colour that does not parse is skipped; the rest are still used.
                for (const char* html : palette)
                    if (Engine::Color color; Engine::Color::TryParseHtml(html, color)) confetti->Colors.push_back(color);
                confetti->Count = 36;
                confetti->Speed = 1500;
                // Launch angles lie within 80 degrees of straight up on either side.
                confetti->Spread = 160;
                confetti->Gravity = 1600;
                confetti->Lifetime = 1.8f;
                confetti->Size = 34;
                confetti->Spin = 540;
                root.AddComponent<AutoDestroy>()->DestructionTime = 2;
            }};
}

FlashEfffect& AddShine(Engine::GameObject& button) {
    Engine::GameObject* face = Stretched("Shine", button);
    // The shape is normalised, so it follows the button's size as long as the button keeps the
    // sprite's proportions.
    face->AddComponent<Engine::Mask>()->ClipShape = PillFace();
    Engine::Image* image = AddImage(*Child("Flash", *face, {120, 160}), "Sprites/fx/shine");
    image->RaycastTarget = false;
    auto* flash = face->AddComponent<FlashEfffect>();
    // Supplies the sweep's width; without an Image on the button no sweep starts.
    flash->Image = button.GetComponent<Engine::Image>();
    flash->Flash = image;
    flash->time = 0.8f;
    flash->timeDelay = 1.6f;
    return *flash;
}

} // namespace EffectTemplates
