#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {
class RectTransform;
class Graphic;
class Image;
} // namespace Engine

// Tweens of the usual widget properties. Each one's target is the component it animates, so
// Tweens::Kill(component.GetInstanceId()) stops it, and it ends silently once that component
// or its object is destroyed.
namespace Engine::Tweens {

Tween LocalMove(RectTransform& rect, Vector3 position, float duration);
Tween LocalMoveX(RectTransform& rect, float x, float duration);
Tween LocalMoveY(RectTransform& rect, float y, float duration);
Tween Move(RectTransform& rect, Vector3 worldPosition, float duration);
// About z, the shortest way round: from -170 to 170 turns 20 degrees through 180.
Tween LocalRotateZ(RectTransform& rect, float degrees, float duration);
Tween Scale(RectTransform& rect, float uniform, float duration);
Tween Scale(RectTransform& rect, Vector3 scale, float duration);
Tween Size(RectTransform& rect, Vector2 size, float duration);

Tween Fade(Graphic& graphic, float alpha, float duration);
Tween ColorTo(Graphic& graphic, Color color, float duration);
Tween Fill(Image& image, float amount, float duration);

} // namespace Engine::Tweens
