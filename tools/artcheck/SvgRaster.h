#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

namespace artcheck {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Rasterises an SVG exactly as the game does (SDL2_image); width/height 0 keeps the file's own size.
// The result is RGBA32, or null with SDL's error set.
Surface RenderSvg(const std::filesystem::path& path, int width = 0, int height = 0);

// Fraction of pixels with any coverage; 0 means nanosvg drew nothing.
double CoveredFraction(SDL_Surface* surface);

} // namespace artcheck

namespace artcheck {

// Renders the SVG at w×h, tints it (colour modulation, as the game tints white sprites) and
// alpha-blends it onto target at (x, y). False if the sprite cannot be rendered.
bool BlitSvg(SDL_Surface* target, const std::filesystem::path& path, int x, int y, int w, int h,
             SDL_Color tint = {255, 255, 255, 255});

} // namespace artcheck
