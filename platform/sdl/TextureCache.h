#pragma once
#include <set>
#include <string>
#include <tuple>

#include "engine/resources/Sprite.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/UsageCache.h"

namespace Engine {

// Sprite textures for one SDL renderer. Vector art is rasterised at the size it is drawn; sizes
// are grouped in buckets about 12% apart so that a scale animation rasterises once per bucket,
// and a bucket's picture is redone at the exact size once a new size has held for a while.
class TextureCache {
public:
    static constexpr float BUCKET_STEP = 1.12f;
    static constexpr int RERASTERIZE_AFTER_DRAWS = 30;

    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

    // The sprite ready to draw at about width x height pixels, or null when it cannot be loaded
    // (one error line per sprite file).
    const DrawableTexture* Get(const Sprite& sprite, int width, int height, bool grayScale);
    void EndFrame() { _textures.EndFrame(); }
    size_t Size() const { return _textures.Size(); }

private:
    struct Entry {
        DrawableTexture Drawable;
        int RequestedWidth = 0;
        int RequestedHeight = 0;
        int MismatchedDraws = 0;
    };
    using Key = std::tuple<std::string, int, bool>; // file, size bucket, grey

    bool Rasterize(const Sprite& sprite, int width, int height, bool grayScale, Entry& entry);

    SDL_Renderer* _renderer;
    UsageCache<Key, Entry> _textures;
    std::set<std::string, std::less<>> _failed;
};

} // namespace Engine
