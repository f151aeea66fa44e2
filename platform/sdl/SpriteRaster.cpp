/*
 * Turns a sprite's file into an ARGB surface for a requested size. Vector text is rasterised at a
 * covering scale, converted, then corrected by at most a pixel, while bitmaps are only decoded and
 * converted. A null surface passes untouched through the later steps, so an early failure reaches
 * the caller as null.
 */
#include "platform/sdl/SpriteRaster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/resources/Resources.h"
#include "platform/sdl/SurfaceOps.h"

namespace Engine {
namespace {
SurfacePtr LoadSvg(const Sprite& sprite, const std::string& text, int width, int height) {
    // The SVG loader leaks what it parsed when the text is no picture, so that is caught here.
    if (text.find("<svg") == std::string::npos) {
        IMG_SetError("not an SVG file");
        return nullptr;
    }
    float scale = RasterScale(sprite, width, height);
    // The small subtraction absorbs float error: a product of 300.001 stays 300 pixels instead of
    // becoming 301.
    int coverWidth = std::max(1, int(std::ceil(sprite.NativeSize.x * scale - 0.01f)));
    int coverHeight = std::max(1, int(std::ceil(sprite.NativeSize.y * scale - 0.01f)));
    SDL_RWops* memory = SDL_RWFromConstMem(text.data(), int(text.size()));
    if (!memory) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(memory, coverWidth, coverHeight));
    // The sized SVG loader leaves the stream open, so it is closed here whether or not a picture
    // came out.
    SDL_RWclose(memory);
    return surface;
}

// The rasteriser rounds its scale up, so it can miss the requested size by a pixel.
SurfacePtr SnapToSize(SurfacePtr surface, int width, int height) {
    if (!surface || (surface->w == width && surface->h == height)) return surface;
    // A larger gap means other proportions or a capped scale: 100x50 art asked for at 200x200 is
    // scaled by 4 to 400x200 and stays so, since cutting it down would lose picture.
    if (std::abs(surface->w - width) > 1 || std::abs(surface->h - height) > 1) return surface;
    SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!exact) return surface;
    // Copies alpha as it is; blending onto the new, empty surface would alter half-transparent
    // pixels.
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface.get(), nullptr, exact.get(), nullptr);
    return exact;
}
} // namespace

float RasterScale(const Sprite& sprite, int width, int height) {
    float nativeWidth = std::max(1.0f, sprite.NativeSize.x), nativeHeight = std::max(1.0f, sprite.NativeSize.y);
    float cover = std::max(float(std::max(1, width)) / nativeWidth, float(std::max(1, height)) / nativeHeight);
    // Art 100 pixels wide and 50 high, asked for at 3000x1500, gets 20.48 here instead of 30.
    return std::min(cover, float(MAX_TEXTURE_SIZE) / std::max(nativeWidth, nativeHeight));
}

SurfacePtr RasterizeSvg(const Sprite& sprite, const std::string& text, int width, int height) {
    return SnapToSize(ToArgb(LoadSvg(sprite, text, width, height)), width, height);
}

SurfacePtr RasterizeSprite(const Sprite& sprite, int width, int height, std::string& error) {
    auto bytes = Resources::ReadFile(sprite.FilePath);
    if (!bytes) {
        error = "cannot read the file";
        return nullptr;
    }
    SurfacePtr surface = sprite.IsVector ? RasterizeSvg(sprite, *bytes, width, height)
                                         : ToArgb(SurfacePtr(IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1)));
    if (!surface) error = IMG_GetError();
    return surface;
}

} // namespace Engine
