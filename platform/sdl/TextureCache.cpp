/*
 * Finds or makes the texture for a sprite at a drawn size. Get looks in the size's bucket, then
 * borrows from a near bucket, and only then rasterises on the spot. Draws that keep missing the
 * recorded size send the work to MakeOnWorker, whose result comes back through Land. Files that
 * could not be drawn are remembered in one set and one-colour verdicts in a map, so neither is
 * worked out again. Textures are created outside the worker's part, which handles only surfaces.
 */
#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Workers.h"
#include "platform/sdl/SpriteRaster.h"
#include "platform/sdl/SurfaceOps.h"

namespace Engine {

SurfacePtr TextureCache::Raster(const Sprite& sprite, int width, int height, bool grayScale, std::string& error) {
    SurfacePtr surface = RasterizeSprite(sprite, width, height, error);
    if (!surface) return nullptr;
    Count(*surface);
    if (grayScale) ToGrayScale(*surface);
    return surface;
}

void TextureCache::Count(const SDL_Surface& surface) { _rasterizedPixels += std::uint64_t(surface.w) * std::uint64_t(surface.h); }

bool TextureCache::MakeOnWorker(const Sprite& sprite, int width, int height, bool grayScale, Key key) {
    // The file is read before the work is queued, so a missing one is known at once and the worker
    // has its own copy of the text.
    std::optional<std::string> text = Resources::ReadFile(sprite.FilePath);
    if (!text) return false;
    Workers::Run([this, alive = std::weak_ptr<bool>(_alive), sprite, text = std::move(*text), width, height, grayScale,
                  key = std::move(key), mainThread = _mainThread]() -> WorkRunner::Completion {
        auto surface = std::make_shared<SurfacePtr>(RasterizeSvg(sprite, text, width, height));
        if (*surface && grayScale) ToGrayScale(**surface);
        // SDL frees what it keeps per thread (its last error's text) only on threads it made.
        if (SDL_ThreadID() != mainThread) SDL_TLSCleanup();
        // The worker's part never touches the cache itself. Only this completion does, and it
        // first checks that the cache still exists, since the work may outlast it.
        return [this, alive, surface, width, height, key] {
            if (!alive.expired()) Land(key, width, height, std::move(*surface));
        };
    });
    return true;
}

void TextureCache::KeepPicture(Entry& entry, int width, int height) {
    entry.RequestedWidth = width; // not tried again while it is drawn at this size
    entry.RequestedHeight = height;
}

void TextureCache::Land(const Key& key, int width, int height, SurfacePtr surface) {
    Entry* entry = _textures.Find(key);
    // Cleared before any return below, so that a failed or unneeded picture does not block later
    // requests for this entry.
    if (entry) entry->Redoing = false;
    // The entry already stands for this size, for instance because Get rasterised it while a
    // prepared picture was under way, or two Prepare calls asked for the same one.
    if (entry && entry->RequestedWidth == width && entry->RequestedHeight == height) return;
    if (!surface) { // a prepared picture that fails is reported when it is first drawn
        if (!entry) return;
        Diagnostics::Error("cannot redraw sprite " + std::get<0>(key) + " at " + std::to_string(width) + "x" +
                           std::to_string(height) + "; its picture of another size stays");
        KeepPicture(*entry, width, height);
        return;
    }
    Count(*surface);
    DrawableTexture drawable = Upload(_renderer, *surface);
    if (!drawable.CanDraw()) return; // the picture it has, or a raster when it is first drawn
    if (!entry) entry = &_textures.Insert(key, Entry{});
    // A new shared picture is put in place rather than the old one changed, so buckets that
    // borrowed the old one keep it.
    entry->Drawable = std::make_shared<const DrawableTexture>(std::move(drawable));
    entry->RequestedWidth = width;
    entry->RequestedHeight = height;
    entry->MismatchedDraws = 0;
}

std::optional<SDL_Color> TextureCache::SolidColor(const Sprite& sprite, bool grayScale) {
    if (!sprite.IsVector) return std::nullopt; // a bitmap comes at its own size anyway
    // The empty result is stored before the probe is made, so a file that fails or has several
    // colours is not probed again.
    auto [found, added] = _solidArt.try_emplace({sprite.FilePath, grayScale});
    if (!added) return found->second;
    // Art of 256x128 is probed at 64x32, while art already within the limit keeps its size. Very
    // thin art can round down to 0, hence the minimum of 1 below.
    const float shrink = std::min(1.0f, float(SOLID_PROBE_SIDE) / std::max({1.0f, sprite.NativeSize.x, sprite.NativeSize.y}));
    std::string ignored; // a file that cannot be read is reported by its full raster
    SurfacePtr probe = Raster(sprite, std::max(1, int(std::lround(sprite.NativeSize.x * shrink))),
                              std::max(1, int(std::lround(sprite.NativeSize.y * shrink))), grayScale, ignored);
    SDL_Color color;
    if (probe && FindSolidColor(*probe, color)) found->second = color;
    return found->second;
}

bool TextureCache::Rasterize(const Sprite& sprite, int width, int height, bool grayScale, Entry& entry) {
    std::string error;
    DrawableTexture drawable;
    // A solid colour takes the requested size as its own without any raster being made at that
    // size.
    if (const std::optional<SDL_Color> solid = SolidColor(sprite, grayScale)) {
        drawable.IsSolid = true;
        drawable.Solid = *solid;
        drawable.Width = width;
        drawable.Height = height;
    } else if (SurfacePtr surface = Raster(sprite, width, height, grayScale, error)) {
        drawable = Upload(_renderer, *surface);
        if (!drawable.CanDraw()) error = SDL_GetError();
    }
    if (!drawable.CanDraw()) {
        Diagnostics::Error("cannot draw sprite '" + sprite.Path + "' (" + sprite.FilePath + "): " + error);
        // The file alone is the key, so one failure stops later attempts at every size, in colour
        // and in grey.
        _failed.insert(sprite.FilePath);
        return false;
    }
    entry.Drawable = std::make_shared<const DrawableTexture>(std::move(drawable));
    entry.RequestedWidth = width;
    entry.RequestedHeight = height;
    entry.MismatchedDraws = 0;
    return true;
}

bool TextureCache::Borrow(std::string_view file, int bucket, bool grayScale, Entry& entry) {
    for (int step = 1; step <= REUSE_BUCKETS; ++step) {
        // For bucket 5 the order is 6, 4, 7, 3: nearest first, and the larger of each pair first
        // because shrinking a picture loses less than enlarging it.
        for (int other : {bucket + step, bucket - step}) {
            const Entry* found = _textures.Find(std::tuple<std::string_view, int, bool>{file, other, grayScale});
            if (!found) continue;
            // The copy shares the lender's texture and keeps the size recorded for it, which Get
            // compares with later draws.
            entry = *found;
            entry.MismatchedDraws = 0;
            return true;
        }
    }
    return false;
}

int TextureCache::Bucket(const Sprite& sprite, int width, int height) {
    if (!sprite.IsVector) return 0; // bitmaps have a single size
    // Bucket n holds scales from just above 1.12^(n-1) up to 1.12^n: scale 1 is bucket 0, scale 2
    // gives 6.12 and so bucket 7, and scales below 1 can go negative. The small subtraction keeps
    // an exact power from slipping into the next bucket.
    return int(std::ceil(std::log(RasterScale(sprite, width, height)) / std::log(BUCKET_STEP) - 1e-4f));
}

void TextureCache::Prepare(const Sprite& sprite, int width, int height, bool grayScale) {
    if (!sprite.IsVector || SolidColor(sprite, grayScale)) { // made at once, and cheaply
        Get(sprite, width, height, grayScale);
        return;
    }
    const int bucket = Bucket(sprite, width, height);
    // A picture in the bucket is enough, even at another size; Get deals with the difference once
    // it is drawn.
    if (_failed.contains(sprite.FilePath) || _textures.Find(std::tuple<std::string_view, int, bool>{sprite.FilePath, bucket, grayScale}))
        return;
    MakeOnWorker(sprite, width, height, grayScale, Key{sprite.FilePath, bucket, grayScale});
}

const DrawableTexture* TextureCache::Get(const Sprite& sprite, int width, int height, bool grayScale) {
    if (_failed.contains(sprite.FilePath)) return nullptr;
    const int bucket = Bucket(sprite, width, height);
    std::tuple<std::string_view, int, bool> lookup{sprite.FilePath, bucket, grayScale};
    // The lookup uses a view of the file name, so a hit builds no string.
    if (Entry* entry = _textures.Find(lookup)) {
        if (!sprite.IsVector || entry->Drawable->IsSolid || (entry->RequestedWidth == width && entry->RequestedHeight == height)) {
            entry->MismatchedDraws = 0;
        } else if (!entry->Redoing && ++entry->MismatchedDraws > RERASTERIZE_AFTER_DRAWS) {
            // Reached on the 31st mismatched draw in a row. Draws are counted, not frames, so a
            // sprite drawn several times a frame gets here sooner.
            entry->MismatchedDraws = 0;
            entry->Redoing = MakeOnWorker(sprite, width, height, grayScale, Key{sprite.FilePath, bucket, grayScale});
            if (!entry->Redoing) KeepPicture(*entry, width, height); // the file could not be read: one line said so
        }
        // The entry owns the picture and Land may replace it, so the pointer must not be kept past
        // a main-thread point.
        return entry->Drawable.get();
    }
    Entry entry;
    // Bitmaps skip borrowing, as their single bucket 0 has no neighbours.
    if (!(sprite.IsVector && Borrow(sprite.FilePath, bucket, grayScale, entry)) && !Rasterize(sprite, width, height, grayScale, entry))
        return nullptr;
    return _textures.Insert(Key{sprite.FilePath, bucket, grayScale}, std::move(entry)).Drawable.get();
}

} // namespace Engine
