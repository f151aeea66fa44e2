#pragma once
#include <SDL.h>

#include "engine/scene/RectTransform.h"

namespace Engine {

// Premultiplied ARGB8888 texels, row after row.
struct TexelView {
    const Uint32* Texels = nullptr;
    int Width = 0, Height = 0;
};

// Samples `picture` (the nearest texel) over `area` of the screen, where the point p of the
// picture (texel (i, j) covers [i, i + 1) x [j, j + 1)) shows at screen point
// screenFromPicture.Apply(p), a turn and a move. Writes straight-alpha ARGB8888 rows of area.w
// pixels, `pitch` bytes apart, ready to be blended over the screen: transparent outside the picture.
void TurnPicture(TexelView picture, const Affine2& screenFromPicture, const SDL_Rect& area, Uint32* out, int pitch);

} // namespace Engine
