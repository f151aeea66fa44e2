/*
 * Resizes an image's rectangle to its sprite's native size, or leaves it alone without a sprite.
 */
#include "engine/ui/Image.h"

#include "engine/scene/RectTransform.h"

namespace Engine {

void Image::SetNativeSize() {
    if (Sprite) Transform().SetSize(Sprite->NativeSize);
}

} // namespace Engine
