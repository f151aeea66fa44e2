/*
 * Examines and changes ARGB8888 pixels on the CPU, then hands them to SDL as a texture. Pictures
 * are converted first, since the pixel loops read 32-bit words with alpha in the top byte. Upload
 * tests for a single colour before anything else, because such a picture needs no texture at all.
 */
#include "platform/sdl/SurfaceOps.h"

#include <cmath>

namespace Engine {
namespace {
Uint32* Row(const SDL_Surface& surface, int y) {
    // The pitch is in bytes and may be more than four times the width, so the row is found before
    // the cast to 32-bit pixels.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch);
}

bool IsFullyOpaque(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        const Uint32* row = Row(surface, y);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return surface.w > 0 && surface.h > 0;
}
} // namespace

bool FindSolidColor(const SDL_Surface& surface, SDL_Color& color) {
    if (surface.w <= 0 || surface.h <= 0) return false;
    const Uint32 first = Row(surface, 0)[0];
    if ((first >> 24) != 0xff) return false;
    constexpr Uint32 RGB = 0x00ffffffu;
    for (int y = 0; y < surface.h; ++y) {
        const Uint32* row = Row(surface, y);
        const bool lastRow = y == surface.h - 1;
        for (int x = 0; x < surface.w; ++x) {
            if (row[x] == first) continue;
            // Only alpha may differ on these edges: beside opaque red 0xffff0000, 0x80ff0000
            // passes in the last column but fails anywhere inside.
            if ((lastRow || x == surface.w - 1) && (row[x] & RGB) == (first & RGB)) continue;
            return false;
        }
    }
    color = {Uint8(first >> 16), Uint8(first >> 8), Uint8(first), 255};
    return true;
}

SurfacePtr ToArgb(SurfacePtr surface) {
    // A surface already in the format is handed back without a copy. A failed conversion gives
    // null, like a null input.
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

void ToGrayScale(SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        Uint32* row = Row(surface, y);
        for (int x = 0; x < surface.w; ++x) {
            Uint32 p = row[x];
            // The weights add up to 1, so white stays 255 and no channel spills into the next
            // byte. Pure red gives 76.245, stored as 76.
            float luminance = 0.299f * float((p >> 16) & 0xff) + 0.587f * float((p >> 8) & 0xff) + 0.114f * float(p & 0xff);
            Uint32 grey = static_cast<Uint32>(std::lround(luminance));
            row[x] = (p & 0xff000000u) | (grey << 16) | (grey << 8) | grey;
        }
    }
}

DrawableTexture Upload(SDL_Renderer* renderer, const SDL_Surface& surface) {
    DrawableTexture drawable;
    drawable.Width = surface.w;
    drawable.Height = surface.h;
    if (FindSolidColor(surface, drawable.Solid)) {
        drawable.IsSolid = true;
        return drawable;
    }
    drawable.IsOpaque = IsFullyOpaque(surface);
    drawable.Texture.reset(SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(&surface)));
    // Without a texture the result still carries its size, so callers have to ask CanDraw before
    // using it.
    if (drawable.Texture) {
        SDL_SetTextureBlendMode(drawable.Texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(drawable.Texture.get(), SDL_ScaleModeLinear);
    }
    return drawable;
}

} // namespace Engine
