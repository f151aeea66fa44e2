/*
 * Loads SVG files as RGBA32 surfaces, lays them tinted onto other surfaces and measures how much
 * of a surface is drawn. BlitSvg gets its sprite from RenderSvg, whose fixed pixel layout is also
 * what lets CoveredFraction read alpha at byte 3.
 */
#include "tools/artcheck/SvgRaster.h"

#include <SDL_image.h>

namespace artcheck {

Surface RenderSvg(const std::filesystem::path& path, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(file, width, height);
    // The loader leaves the stream open, so it is closed before the result is checked, and a
    // failed load does not leak it.
    SDL_RWclose(file);
    if (loaded == nullptr) return nullptr;
    Surface converted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
    return converted;
}

double CoveredFraction(SDL_Surface* surface) {
    const int count = surface->w * surface->h;
    if (count == 0) return 0.0;
    int covered = 0;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) covered += row[4 * x + 3] != 0 ? 1 : 0;
    }
    return static_cast<double>(covered) / count;
}

} // namespace artcheck

namespace artcheck {

bool BlitSvg(SDL_Surface* target, const std::filesystem::path& path, int x, int y, int w, int h, SDL_Color tint) {
    Surface sprite = RenderSvg(path, w, h);
    if (!sprite) return false;
    SDL_SetSurfaceBlendMode(sprite.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(sprite.get(), tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(sprite.get(), tint.a);
    // The blit does not scale; SDL takes only the position from this rectangle.
    SDL_Rect where{x, y, sprite->w, sprite->h};
    return SDL_BlitSurface(sprite.get(), nullptr, target, &where) == 0;
}

} // namespace artcheck
