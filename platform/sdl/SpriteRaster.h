#pragma once
#include <string>

#include "engine/resources/Sprite.h"
#include "platform/sdl/SdlHandles.h"

namespace Engine {

// The sprite's pixels as an ARGB8888 surface. Vector art is rasterised to cover width x height
// (uniform scale); when that lands within a pixel of the requested size the result is exactly
// that size, so an upright draw needs no resampling. Bitmaps come at their own size. Null and
// `error` set when the file cannot be read.
SurfacePtr RasterizeSprite(const Sprite& sprite, int width, int height, std::string& error);

} // namespace Engine
