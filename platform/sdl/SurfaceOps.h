#pragma once
#include "platform/sdl/SdlHandles.h"

namespace Engine {

// Pixel work done once per texture on the CPU. Surfaces here are ARGB8888.
SurfacePtr ToArgb(SurfacePtr surface);
void ToGrayScale(SDL_Surface& surface); // luminance into r, g and b; alpha kept
// Makes a texture for the renderer; a single-colour opaque picture keeps only its colour.
DrawableTexture Upload(SDL_Renderer* renderer, const SDL_Surface& surface);

} // namespace Engine
