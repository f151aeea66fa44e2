/*
 * Pairs a 32-bit memory surface with a software renderer drawing into it; if either cannot be
 * made, one error is logged and the renderer stays null.
 */
#include "platform/sdl/Offscreen.h"

#include "engine/core/Log.h"
#include "platform/sdl/PngFile.h"

namespace Engine {

Offscreen::Offscreen(int width, int height)
    : _surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface.get());
    if (!_renderer)
        Diagnostics::Error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                           " offscreen target: " + SDL_GetError());
}

// This body runs before the members are destroyed, so the renderer goes before the surface it
// draws into.
Offscreen::~Offscreen() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
}

SDL_Color Offscreen::PixelAt(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return {0, 0, 0, 0};
    const auto* row = static_cast<const Uint8*>(_surface->pixels) + static_cast<ptrdiff_t>(y) * _surface->pitch;
    Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    return {Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), Uint8(pixel >> 24)};
}

std::string Offscreen::SavePng(const std::string& path) const {
    if (!_surface) return "no offscreen target to save as " + path;
    // SDL may still hold queued draw calls; flushing puts them into the surface before it is
    // encoded.
    if (_renderer) SDL_RenderFlush(_renderer);
    return SavePngFile(*_surface, path);
}

} // namespace Engine
