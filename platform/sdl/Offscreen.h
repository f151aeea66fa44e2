#pragma once
#include <SDL.h>

#include <string>

#include "platform/sdl/SdlHandles.h"

namespace Engine {

// A software renderer drawing into a memory surface of a fixed pixel size: screenshots and tests
// without any display (no video subsystem needed).
class Offscreen {
public:
    Offscreen(int width, int height);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool IsValid() const { return _renderer != nullptr; }
    SDL_Renderer* Handle() const { return _renderer; }
    const SDL_Surface& Surface() const { return *_surface; }
    SDL_Color PixelAt(int x, int y) const;              // transparent black outside the surface
    std::string SavePng(const std::string& path) const; // why it was not saved, or empty

private:
    SurfacePtr _surface;
    SDL_Renderer* _renderer = nullptr;
};

} // namespace Engine
