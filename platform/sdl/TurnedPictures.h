#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/PictureTurn.h"
#include "platform/sdl/SdlHandles.h"

namespace Engine {

// Turned groups (a tilted tube and its contents) drawn upright into a picture of their own, then
// put on screen as one turned copy. SDL's software renderer draws turned geometry triangle by
// triangle, many times slower than it copies; here only the turn itself is per pixel. A picture
// is made again only when what it shows or where it goes changed.
class TurnedPictures {
public:
    explicit TurnedPictures(SDL_Renderer* renderer) : _renderer(renderer) {}

    // Starts a frame's recording: pictures are numbered in the order they are begun.
    void BeginFrame() { _used = 0; }
    // A new picture: the caller records the group upright into the list returned, in pixels
    // that differ from the screen's only by the turn, then ends it.
    DrawList& Begin();
    // Ends the picture begun last: it shows on screen through `screenFromContent` (a turn and a
    // move) and is added to `list` as one copy within `output`. False, with nothing added, when
    // it is not worth a picture (nothing textured in it, too small for its fixed costs, or too
    // large): the caller draws the group as geometry instead.
    bool End(const Affine2& screenFromContent, SDL_Point output, DrawList& list);
    // Lets go of the pictures not begun since BeginFrame.
    void EndFrame();
    // Makes every picture of the frame whose pixels are not those its copy needs.
    void Make();
    // Forgets every picture's pixels, for when textures were lost.
    void Forget();
    std::size_t Count() const { return _used; }

    static constexpr int MIN_AREA = 64 * 64; // texels; smaller groups (confetti) stay geometry
    static constexpr int MAX_SIDE = 4096;    // texels; larger groups stay geometry

private:
    struct Picture {
        // This frame's: the content in the picture's own texels, its size, where the picture goes
        // (Turn maps its texels to the screen, Area is the copy's rectangle there) and the
        // version of the copy's pixels that asks for.
        DrawList Content;
        SDL_Point Size{0, 0};
        Affine2 Turn;
        SDL_Rect Area{};
        std::uint64_t Version = 0;
        bool NeedsUpright = false; // Content is not what Upright holds

        TexturePtr Upright; // the group drawn upright, premultiplied, and its pixels read back
        SDL_Point UprightCapacity{0, 0};
        std::vector<Uint32> Pixels;
        bool UprightMade = false;
        DrawList MadeContent;
        SDL_Point UprightSize{0, 0};

        TexturePtr Turned; // the copy's pixels, straight alpha
        SDL_Point TurnedCapacity{0, 0};
        Affine2 MadeTurn;
        SDL_Rect MadeArea{};
        std::uint64_t MadeVersion = 0; // 0: none made
    };
    static bool Fits(const TexturePtr& texture, SDL_Point capacity, SDL_Point size);
    // A texture of at least `size`, rounded up; false, with one error line, when there is none.
    bool Remake(TexturePtr& texture, SDL_Point& capacity, SDL_Point size, SDL_TextureAccess access);
    bool MakeUpright(Picture& picture);
    // Adds the copy as bands of rows, each as wide as the turned picture is there: the corners
    // of its box are not copied, and changes take in less of what is around.
    static void AddBands(const Picture& picture, DrawList& list);
    void Report(const std::string& problem); // the first problem only: one line, not one a frame

    SDL_Renderer* _renderer;
    std::vector<Picture> _pictures;
    std::size_t _used = 0;
    std::uint64_t _lastVersion = 0;
    bool _reported = false;
};

} // namespace Engine
