#pragma once
#include <SDL.h>

#include <cstdint>

#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "platform/sdl/ClipPolygon.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/TurnedPictures.h"

namespace Engine {

class GameObject;
class Image;
class Mask;
class Text;

// Draws every canvas's tree with an SDL renderer, at the renderer's output size in pixels (which
// the platform reports as the screen size). Each image and label is a quad through its world
// matrix; masks clip their descendants to a convex polygon on the CPU, so the same code is exact
// on the software renderer and on accelerated ones. Each kind of graphic is drawn by the drawer
// registered for it, so a new kind of widget brings its own without touching the tree walk.
//
// A frame is first recorded as a list of SDL calls and then made. The last picture is kept; a
// frame redraws it only where its calls differ from the last frame's (a pour changes two tubes;
// the background, the other tubes and the HUD stay). A software renderer's target keeps its
// pixels from one frame to the next, so the picture is kept there and nothing more is copied;
// elsewhere (a GPU's back buffers come back undefined) it is kept in a texture and copied out.
//
// On a software renderer a turned group (the tilted tube) is drawn upright into a picture of its
// own and put on screen as one turned copy, not as turned triangles (TurnedPictures).
class Renderer {
public:
    // Where the last picture is kept from one frame to the next.
    enum class Keeping {
        Auto,      // InTarget on a software renderer, InTexture elsewhere
        Nothing,   // every frame drawn whole, straight to the target (for comparing pictures)
        InTexture, // in a texture, copied out whole: what a GPU's back buffers need
        InTarget,  // in the target, which a software renderer leaves as it was; else InTexture
    };
    explicit Renderer(SDL_Renderer* renderer, Keeping keeping = Keeping::Auto);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Record() then Render(): every canvas bottom first, and waits until the pixels are written;
    // the caller presents. Cheap to time on its own.
    void Draw();
    // Walks the canvases into this frame's list of calls, drawing nothing; true when the picture
    // would differ from the one made last (always true before the first Render, after Invalidate
    // and without a kept picture). A frame loop may skip Render and presenting when it is false.
    bool Record();
    // Makes the recorded frame.
    void Render();
    // Forgets the last picture, for when the target's pixels were lost or changed outside.
    void Invalidate();
    // Makes the textures the object's tree needs at its place on screen, shown or not, so that a
    // frame that first shows it after the next main-thread point makes none (the art's pictures
    // are made on a worker; a texture goes once no frame has used it for a while).
    void Prepare(const GameObject& object);
    // Blended square pixels of the recorded frame, as if nothing were kept.
    double BlendedArea() const { return _list.BlendedArea(); }

    // Draws a graphic of its kind through the matrix from its object's local units to pixels.
    template <typename Kind> using Drawer = void (*)(Renderer& renderer, const Kind& graphic, const Affine2& toScreen);
    // From now on every renderer draws each enabled graphic whose type is exactly `Kind` with
    // `Draw` (a subclass is a kind of its own). Image and Text have theirs from the start.
    template <typename Kind, Drawer<Kind> Draw> static void AddDrawer() {
        static_assert(std::is_base_of_v<Graphic, Kind>);
        Drawers()[typeid(Kind)] = [](Renderer& renderer, const Graphic& graphic, const Affine2& toScreen) {
            Draw(renderer, static_cast<const Kind&>(graphic), toScreen);
        };
    }
    // For drawers: a rectangle in local units, clipped by the masks above the graphic. Upright
    // quads are snapped to whole pixels, keeping `exactSize` when one is given.
    void DrawQuad(const Affine2& toScreen, Rect local, SDL_Color color, SDL_Texture* texture = nullptr,
                  const SDL_Point* exactSize = nullptr);

    Engine::Color ClearColor = Engine::Color::Black();
    // How turned groups are drawn: as pictures on software renderers, as geometry where it is
    // accelerated. Set it to compare the two.
    enum class TurnedDrawing {
        Geometry,
        Pictures,
    };
    TurnedDrawing Turned = TurnedDrawing::Geometry;
    // Groups of the recorded frame drawn as one turned picture.
    std::size_t TurnedPictureCount() const { return _pictures.Count(); }
    // Pixels of the sprite pictures made so far, on this thread or a worker (for tests).
    std::uint64_t RasterizedPixels() const { return _textures.RasterizedPixels(); }

private:
    static std::unordered_map<std::type_index, Drawer<Graphic>>& Drawers();
    static Affine2 ScreenFromWorld();
    void DrawObject(const GameObject& object, const Affine2& parentToScreen);
    // The object's graphics, then its children's.
    void DrawContent(const GameObject& object, const Affine2& toScreen);
    // Records the object's group as a turned picture when it is worth one; false when it is
    // drawn otherwise.
    bool DrawAsTurnedPicture(const GameObject& object, const Affine2& toScreen);
    void DrawImage(const Image& image, const Affine2& toScreen);
    void DrawText(const Text& text, const Affine2& toScreen);
    void PushMask(const GameObject& object, const Mask& mask, const Affine2& toScreen);
    // Builds _polygon from a rectangle in local units; upright quads are snapped to whole pixels,
    // keeping `exactSize` when one is given.
    void BuildQuad(const Affine2& toScreen, Rect local, SDL_Color color, const SDL_Point* exactSize = nullptr);
    bool IsVisible() const; // _polygon has area and is not wholly off screen (pictures are not culled)
    bool InPicture() const { return _into != &_list; }
    void Submit(SDL_Texture* texture);
    // Redraws the kept picture where _list differs from _drawn; false when none is kept.
    bool UpdateKept();
    // Records _polygon as a plain fill when it is an opaque one-colour rectangle on whole pixels.
    bool AddAsFill();

    SDL_Renderer* _renderer;
    Keeping _keeping;               // never Auto
    DrawList _list;                 // this frame
    DrawList* _into = &_list;       // where drawing is recorded: _list, or a turned picture's
    DrawList _drawn;                // the frame last made, empty when unknown
    TexturePtr _kept;               // _drawn's picture when kept in a texture and _drawn is not empty
    std::vector<SDL_Rect> _changed; // where _list and _drawn differ, kept to spare allocations
    bool _changedKnown = false;     // _changed is this recording's, against _drawn as it is
    SDL_Point _keptSize{0, 0};
    TextureCache _textures;
    TextCache _texts;
    TurnedPictures _pictures;
    std::vector<Polygon> _clips; // _clips[0.._clipDepth) are the active mask regions, innermost last
    size_t _clipDepth = 0;
    Polygon _polygon;
    bool _upright = false; // _polygon's texture runs along the screen axes (flips allowed)
    Polygon _scratch;
    std::vector<int> _indices;
    SDL_Point _output{0, 0};
    bool _reportedSizeMismatch = false;
    bool _reportedBadClipShape = false;
    bool _preparing = false; // in Prepare: art is asked for ahead, not drawn
};

} // namespace Engine
