#pragma once
#include <string>

#include "engine/resources/Sprite.h"
#include "platform/sdl/SdlHandles.h"

namespace Engine {

constexpr int MAX_TEXTURE_SIZE = 2048; // pixels along the longer side

// The uniform scale from the sprite's authored size that covers width x height pixels, capped
// so that the picture stays within MAX_TEXTURE_SIZE.
float RasterScale(const Sprite& sprite, int width, int height);

// The sprite's pixels as an ARGB8888 surface. Vector art is rasterised to cover width x height
// (uniform scale); when that lands within a pixel of the requested size the result is exactly
// that size, so an upright draw needs no resampling. Bitmaps come at their own size. Null and
// `error` set when the file cannot be read.
SurfacePtr RasterizeSprite(const Sprite& sprite, int width, int height, std::string& error);
// The same for vector art whose file has been read into `text`; null when it is no picture. Safe
// on any thread.
SurfacePtr RasterizeSvg(const Sprite& sprite, const std::string& text, int width, int height);

} // namespace Engine
