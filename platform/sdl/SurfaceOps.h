#pragma once
#include "platform/sdl/SdlHandles.h"

namespace Engine {

// Pixel work done once per texture on the CPU. Surfaces here are ARGB8888.
SurfacePtr ToArgb(SurfacePtr surface);
void ToGrayScale(SDL_Surface& surface); // luminance into r, g and b; alpha kept
// One opaque colour throughout. The last row and column may be partly covered in it: a raster's
// size is rounded up, so a shape that fills the picture leaves them partly transparent.
bool FindSolidColor(const SDL_Surface& surface, SDL_Color& color);
// Makes a texture for the renderer; a single-colour opaque picture keeps only its colour.
DrawableTexture Upload(SDL_Renderer* renderer, const SDL_Surface& surface);

} // namespace Engine
