#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"
#include "platform/sdl/ClipPolygon.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

namespace Engine {

class GameObject;
class Image;
class Mask;
class Text;

// Draws every canvas's tree with an SDL renderer, at the renderer's output size in pixels (which
// the platform reports as the screen size). Each image and label is a quad through its world
// matrix; masks clip their descendants to a convex polygon on the CPU, so the same code is exact
// on the software renderer and on accelerated ones.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears, draws all canvases bottom first and waits until the pixels are written; the caller
    // presents. Cheap to time on its own.
    void Draw();

    Engine::Color ClearColor = Engine::Color::Black();

private:
    void DrawObject(const GameObject& object, const Affine2& parentToScreen);
    void DrawImage(const Image& image, const Affine2& toScreen);
    void DrawText(const Text& text, const Affine2& toScreen);
    void PushMask(const GameObject& object, const Mask& mask, const Affine2& toScreen);
    // Builds _polygon from a rectangle in local units; upright quads are snapped to whole pixels,
    // keeping `exactSize` when one is given.
    void BuildQuad(const Affine2& toScreen, Rect local, SDL_Color color, const SDL_Point* exactSize = nullptr);
    bool IsVisible() const; // _polygon has area and is not wholly off screen
    void Submit(SDL_Texture* texture);

    SDL_Renderer* _renderer;
    TextureCache _textures;
    TextCache _texts;
    std::vector<Polygon> _clips; // _clips[0.._clipDepth) are the active mask regions, innermost last
    size_t _clipDepth = 0;
    Polygon _polygon;
    bool _upright = false; // _polygon's texture runs along the screen axes (flips allowed)
    Polygon _scratch;
    std::vector<int> _indices;
    SDL_Point _output{0, 0};
    bool _reportedSizeMismatch = false;
    bool _reportedBadClipShape = false;
};

} // namespace Engine
