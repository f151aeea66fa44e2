/*
 * Scales a sprite's native size by one factor for both axes, so its aspect holds, and centres the
 * result on the parent. Without an image, sprite, parent or positive sizes the rectangle stays as
 * it was.
 */
#include "engine/ui/ImageFitter.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Engine {

void ImageFitter::Fit() {
    const Image* image = GetComponent<Image>();
    RectTransform* parent = Transform().Parent();
    if (!image || !image->Sprite || !parent) return;
    Vector2 native = image->Sprite->NativeSize;
    Vector2 area = parent->Size();
    if (native.x <= 0 || native.y <= 0 || area.x <= 0 || area.y <= 0) return;
    float scaleX = area.x / native.x, scaleY = area.y / native.y;
    // A 100x200 sprite in a 300x400 parent gives ratios 3 and 2: enveloping takes 3 (300x600),
    // fitting takes 2 (200x400).
    float scale = Mode == FitMode::EnvelopeParent ? std::max(scaleX, scaleY) : std::min(scaleX, scaleY);
    RectTransform& rect = Transform();
    rect.AnchorMin = rect.AnchorMax = {0.5f, 0.5f};
    rect.SizeDelta = native * scale;
    rect.AnchoredPosition = {0, 0};
}

} // namespace Engine
