#pragma once
#include <SDL.h>

#include <memory>

namespace Engine {

// Owning handles for the SDL objects the desktop runtime keeps.
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

// A texture ready to draw: the sampled picture and its size in texels. A picture that is one
// opaque colour throughout is drawn as a plain coloured shape instead (much cheaper in software).
struct DrawableTexture {
    TexturePtr Texture;
    int Width = 0;
    int Height = 0;
    bool IsSolid = false;
    bool IsOpaque = false; // no transparent texel: drawn without blending when not faded
    SDL_Color Solid{255, 255, 255, 255};
    bool CanDraw() const { return IsSolid || Texture; }
};

} // namespace Engine
