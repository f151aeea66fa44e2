#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/resources/Sprite.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/UsageCache.h"

namespace Engine {

// Sprite textures for one SDL renderer. Vector art is rasterised at the size it is drawn; sizes
// are grouped in buckets about 12% apart, and a bucket's picture is redone at the exact size once
// a new size has held for a while. A bucket with no picture yet borrows the picture of a bucket
// at most REUSE_BUCKETS away (the larger first) until its size has held, so a scale animation
// (a dialog's pop) rasterises at its first size and where it comes to rest, not at every step.
// The picture at the exact size is made on a worker while the bucket's own goes on showing, and
// takes its place at a later frame's main-thread point (the next one on the virtual clock).
// Vector art of one opaque colour is told by a small raster and never rasterised at its drawn
// size: a one-pixel backdrop stretched over the screen costs no full-screen picture.
class TextureCache {
public:
    static constexpr float BUCKET_STEP = 1.12f;
    static constexpr int RERASTERIZE_AFTER_DRAWS = 30;
    static constexpr int REUSE_BUCKETS = 2;     // a borrowed picture is drawn at most about 25% off its size
    static constexpr int SOLID_PROBE_SIDE = 64; // pixels along the longer side of that small raster

    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

    // The sprite ready to draw at about width x height pixels, or null when it cannot be loaded
    // (one error line per sprite file).
    const DrawableTexture* Get(const Sprite& sprite, int width, int height, bool grayScale);
    // Has the picture Get would want made on a worker, for a later frame (after the next
    // main-thread point) to find ready; one-colour art and bitmaps are made at once.
    void Prepare(const Sprite& sprite, int width, int height, bool grayScale);
    void EndFrame() { _textures.EndFrame(); }
    size_t Size() const { return _textures.Size(); }
    // Pixels of every raster made so far, the small ones included (for tests and benchmarks).
    std::uint64_t RasterizedPixels() const { return _rasterizedPixels; }

private:
    struct Entry {
        std::shared_ptr<const DrawableTexture> Drawable; // shared with the buckets that borrow it
        int RequestedWidth = 0;
        int RequestedHeight = 0;
        int MismatchedDraws = 0;
        bool Redoing = false; // the exact picture is being made on a worker
    };
    using Key = std::tuple<std::string, int, bool>; // file, size bucket, grey

    bool Rasterize(const Sprite& sprite, int width, int height, bool grayScale, Entry& entry);
    // A near bucket's picture for `entry`, to be redone at the exact size once that has held.
    bool Borrow(std::string_view file, int bucket, bool grayScale, Entry& entry);
    SurfacePtr Raster(const Sprite& sprite, int width, int height, bool grayScale, std::string& error);
    static int Bucket(const Sprite& sprite, int width, int height);
    // Makes the picture at width x height on a worker, for Land to put in place; false when the
    // file cannot be read.
    bool MakeOnWorker(const Sprite& sprite, int width, int height, bool grayScale, Key key);
    void Land(const Key& key, int width, int height, SurfacePtr surface);
    // A picture that could not be redone stands for that size from then on.
    static void KeepPicture(Entry& entry, int width, int height);
    void Count(const SDL_Surface& surface);
    // The colour of vector art that is one opaque colour throughout, judged once per file and grey
    // from a raster at the art's own size (at most SOLID_PROBE_SIDE pixels along its longer side).
    // Exact for the art we ship: its one-colour art is whole rectangles of one fill, one colour at
    // every size (a render test checks every shipped sprite judged so at full screen).
    std::optional<SDL_Color> SolidColor(const Sprite& sprite, bool grayScale);

    SDL_Renderer* _renderer;
    UsageCache<Key, Entry> _textures;
    std::set<std::string, std::less<>> _failed;
    std::map<std::pair<std::string, bool>, std::optional<SDL_Color>> _solidArt; // file, grey
    std::uint64_t _rasterizedPixels = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true); // a landing after the cache is gone does nothing
    SDL_threadID _mainThread = SDL_ThreadID();                   // the one the cache is made and used on
};

} // namespace Engine
