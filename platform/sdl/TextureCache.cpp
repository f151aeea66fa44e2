/*
 * Hands out sprite textures, rasterising on a miss and reusing the stored picture on a hit. Get
 * turns the wanted size into a bucket, looks up file, bucket and grey flag, and calls Rasterize
 * for a new entry or to redo an old one in place.
 */
#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"
#include "platform/sdl/SpriteRaster.h"
#include "platform/sdl/SurfaceOps.h"

namespace Engine {

bool TextureCache::Rasterize(const Sprite& sprite, int width, int height, bool grayScale, Entry& entry) {
    std::string error;
    SurfacePtr surface = RasterizeSprite(sprite, width, height, error);
    DrawableTexture drawable;
    if (surface) {
        if (grayScale) ToGrayScale(*surface);
        drawable = Upload(_renderer, *surface);
        if (!drawable.CanDraw()) error = SDL_GetError();
    }
    if (!drawable.CanDraw()) {
        Diagnostics::Error("cannot draw sprite '" + sprite.Path + "' (" + sprite.FilePath + "): " + error);
        // Bars the file at every size, grey or not, for the life of this cache. A picture already
        // in entry is left as it was.
        _failed.insert(sprite.FilePath);
        return false;
    }
    entry.Drawable = std::move(drawable);
    entry.RequestedWidth = width;
    entry.RequestedHeight = height;
    entry.MismatchedDraws = 0;
    return true;
}

const DrawableTexture* TextureCache::Get(const Sprite& sprite, int width, int height, bool grayScale) {
    if (_failed.contains(sprite.FilePath)) return nullptr;
    int bucket = 0; // bitmaps have a single size
    // Bucket n holds scales above 1.12^(n-1) up to 1.12^n: 1.0 gives 0, and 1.2 gives ceil(1.61) =
    // 2. The small subtraction keeps rounding error from pushing an exact power into the next
    // bucket.
    if (sprite.IsVector)
        bucket = int(std::ceil(std::log(RasterScale(sprite, width, height)) / std::log(BUCKET_STEP) - 1e-4f));
    std::tuple<std::string_view, int, bool> lookup{sprite.FilePath, bucket, grayScale};
    if (Entry* entry = _textures.Find(lookup)) {
        // An exact match resets the count, so only an unbroken run matters: 30 mismatched draws
        // reuse the old picture and the 31st redoes it.
        if (!sprite.IsVector || (entry->RequestedWidth == width && entry->RequestedHeight == height)) {
            entry->MismatchedDraws = 0;
        } else if (++entry->MismatchedDraws > RERASTERIZE_AFTER_DRAWS) {
            if (!Rasterize(sprite, width, height, grayScale, *entry)) return nullptr;
        }
        return &entry->Drawable;
    }
    Entry entry;
    if (!Rasterize(sprite, width, height, grayScale, entry)) return nullptr;
    return &_textures.Insert(Key{sprite.FilePath, bucket, grayScale}, std::move(entry)).Drawable;
}

} // namespace Engine
