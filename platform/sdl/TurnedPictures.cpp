/*
 * Shows a rotated group of draws as one picture turned on the CPU. For each group the caller
 * records into the list from Begin, then End works out size, place and version and adds copies to
 * the frame's list. Make must run before those copies are shown: it draws new content upright into
 * a target texture, reads the pixels back and turns them into a second texture. The upright pixels
 * are kept, so a group that only turns or moves skips the drawing and reading. Version numbers
 * tell Make what is out of date, with 0 standing for nothing made.
 */
#include "platform/sdl/TurnedPictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Engine {
namespace {
constexpr int CAPACITY_STEP = 64; // texels: a picture growing a little keeps its textures
constexpr int BAND_ROWS = 64;     // of a copy

// Compared exactly: the slightest change counts as another turn and has the picture made again.
bool SameAffine(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// The whole pixels the picture of `size` covers once turned onto the screen.
SDL_Rect TurnedBounds(const Affine2& screenFromPicture, SDL_Point size) {
    // The picture's own origin lands on the translation, so the loop needs only the other three
    // corners.
    float minX = screenFromPicture.tx, maxX = minX, minY = screenFromPicture.ty, maxY = minY;
    for (Vector2 corner : {Vector2{float(size.x), 0}, Vector2{float(size.x), float(size.y)}, Vector2{0, float(size.y)}}) {
        const Vector2 p = screenFromPicture.Apply(corner);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Far off screen stays far off, without overflowing.
    auto whole = [](float pixels) { return int(std::clamp(pixels, -float(1 << 24), float(1 << 24))); };
    // Rounded outwards so that partly covered pixels count: 10.2 to 20.1 becomes left 10 and width
    // 11.
    const int left = whole(std::floor(minX)), top = whole(std::floor(minY));
    return {left, top, whole(std::ceil(maxX)) - left, whole(std::ceil(maxY)) - top};
}
} // namespace

DrawList& TurnedPictures::Begin() {
    // Slots are reused in order of the calls, so a group that keeps its place from frame to frame
    // finds its textures and earlier content again.
    if (_used == _pictures.size()) _pictures.emplace_back();
    Picture& picture = _pictures[_used++];
    picture.Content.Reset();
    return picture.Content;
}

bool TurnedPictures::End(const Affine2& screenFromContent, SDL_Point output, DrawList& list) {
    // This is the slot Begin gave out last, so a group has to be ended before the next one begins.
    Picture& picture = _pictures[_used - 1];
    const SDL_Rect bounds = picture.Content.Bounds();
    const bool worthIt = picture.Content.HasTexture() && bounds.w * bounds.h >= MIN_AREA;
    if (!worthIt || bounds.w > MAX_SIDE || bounds.h > MAX_SIDE) {
        // Gives the slot back; false tells the caller that nothing was added to the list.
        --_used;
        return false;
    }
    // The content moves so that its bounds start at 0,0, and Turn adds the offset back. With
    // bounds at 30,40 the picture's origin lands where the content's point 30,40 would have.
    picture.Content.Translate(-bounds.x, -bounds.y);
    picture.Size = {bounds.w, bounds.h};
    picture.Turn = screenFromContent * Affine2{1, 0, 0, 1, float(bounds.x), float(bounds.y)};
    const SDL_Rect screen{0, 0, output.x, output.y};
    const SDL_Rect turned = TurnedBounds(picture.Turn, picture.Size);
    if (!SDL_IntersectRect(&turned, &screen, &picture.Area)) {
        // Equal versions make Make pass over this picture. The result is still true, because a
        // group outside the screen is fully dealt with by drawing nothing.
        picture.Version = picture.MadeVersion; // nothing to make
        return true;
    }
    const SDL_Point areaSize{picture.Area.w, picture.Area.h};
    if (!Fits(picture.Turned, picture.TurnedCapacity, areaSize)) {
        picture.MadeVersion = 0; // a new texture holds nothing yet
        if (!Remake(picture.Turned, picture.TurnedCapacity, areaSize, SDL_TEXTUREACCESS_STREAMING)) {
            --_used;
            return false;
        }
    }
    // Compares with the content last drawn upright, which MakeUpright kept in MadeContent.
    picture.NeedsUpright = !picture.UprightMade || picture.UprightSize.x != picture.Size.x ||
                           picture.UprightSize.y != picture.Size.y || !picture.MadeContent.SameAs(picture.Content);
    const bool madeAlready = !picture.NeedsUpright && picture.MadeVersion != 0 && SameAffine(picture.MadeTurn, picture.Turn) &&
                             SDL_RectEquals(&picture.MadeArea, &picture.Area);
    // An unchanged picture keeps its number, so its copies enter the list with the same version as
    // before; any change takes a fresh one.
    picture.Version = madeAlready ? picture.MadeVersion : ++_lastVersion;
    AddBands(picture, list);
    return true;
}

// Splits the copy into bands of 64 rows, each only as wide as the turned picture is there, which
// leaves out the empty corners of its bounding box. A 200x200 square turned by 45 degrees has a
// box about 283 wide, but its top band needs only about 128.
void TurnedPictures::AddBands(const Picture& picture, DrawList& list) {
    Vector2 corners[4];
    const Vector2 size{float(picture.Size.x), float(picture.Size.y)};
    const Vector2 local[4] = {{0, 0}, {size.x, 0}, size, {0, size.y}};
    for (int i = 0; i < 4; ++i) corners[i] = picture.Turn.Apply(local[i]);
    const SDL_Rect& area = picture.Area;
    for (int top = area.y; top < area.y + area.h; top += BAND_ROWS) {
        const int bottom = std::min(top + BAND_ROWS, area.y + area.h);
        // The turned rectangle between the two lines: its corners there and where its sides cross them.
        float left = float(area.x + area.w), right = float(area.x);
        // The limits start crossed over, so the first point taken sets both. If none is taken the
        // band has no positive width and the intersection below drops it.
        auto take = [&](float x) { left = std::min(left, x), right = std::max(right, x); };
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = corners[i], q = corners[(i + 1) % 4];
            if (p.y >= float(top) && p.y <= float(bottom)) take(p.x);
            // A negative product means the side's ends lie strictly on either side of the line, so
            // the division is never by zero. From 0,0 to 100,200 the line at 64 is crossed at x =
            // 32.
            for (float line : {float(top), float(bottom)})
                if ((p.y - line) * (q.y - line) < 0) take(p.x + (q.x - p.x) * (line - p.y) / (q.y - p.y));
        }
        const SDL_Rect band{int(std::floor(left)), top, int(std::ceil(right)) - int(std::floor(left)), bottom - top};
        SDL_Rect inside;
        // The texture holds only Area, with its top left at 0,0, so the source is the screen
        // position less the area's origin.
        if (SDL_IntersectRect(&band, &area, &inside))
            list.AddCopy(picture.Turned.get(), {inside.x - area.x, inside.y - area.y}, inside, picture.Version);
    }
}

// Drops the slots beyond those used this frame, along with their textures.
void TurnedPictures::EndFrame() { _pictures.resize(_used); }

void TurnedPictures::Make() {
    for (std::size_t i = 0; i < _used; ++i) {
        Picture& picture = _pictures[i];
        if (picture.Version == picture.MadeVersion) continue;
        if (picture.NeedsUpright && !MakeUpright(picture)) continue;
        void* pixels = nullptr;
        int pitch = 0;
        const SDL_Rect used{0, 0, picture.Area.w, picture.Area.h};
        // Locks only the part in use, as the texture may be larger than the area. SDL does not
        // promise the old pixels in a locked texture, so the whole area is written again.
        if (SDL_LockTexture(picture.Turned.get(), &used, &pixels, &pitch) != 0) {
            Report(std::string("cannot write a turned picture: ") + SDL_GetError());
            continue;
        }
        TurnPicture({picture.Pixels.data(), picture.UprightSize.x, picture.UprightSize.y}, picture.Turn, picture.Area, static_cast<Uint32*>(pixels), pitch);
        SDL_UnlockTexture(picture.Turned.get());
        picture.MadeTurn = picture.Turn;
        picture.MadeArea = picture.Area;
        // Set only once the pixels are written, so a second Make without a new End in between has
        // nothing to do for this picture.
        picture.MadeVersion = picture.Version;
    }
}

bool TurnedPictures::MakeUpright(Picture& picture) {
    if (!Fits(picture.Upright, picture.UprightCapacity, picture.Size) &&
        !Remake(picture.Upright, picture.UprightCapacity, picture.Size, SDL_TEXTUREACCESS_TARGET))
        return false;
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, picture.Upright.get()) != 0) {
        Report(std::string("cannot draw a turned group upright: ") + SDL_GetError());
        return false;
    }
    // Drawn over transparent black, blending leaves premultiplied colours: what turning needs.
    const SDL_Rect whole{0, 0, picture.Size.x, picture.Size.y};
    // With blending on, filling with transparent black would change nothing and the previous
    // picture would show through.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(_renderer, &whole);
    picture.Content.Replay(_renderer, 0, picture.Content.Size());
    picture.Pixels.resize(static_cast<std::size_t>(whole.w) * static_cast<std::size_t>(whole.h));
    // Reads from the current render target, so this has to come before the previous target is
    // restored.
    const bool read = SDL_RenderReadPixels(_renderer, &whole, SDL_PIXELFORMAT_ARGB8888, picture.Pixels.data(),
                                           whole.w * int(sizeof(Uint32))) == 0;
    if (!read) Report(std::string("cannot read a turned group's picture: ") + SDL_GetError());
    SDL_SetRenderTarget(_renderer, previous);
    if (!read) return false;
    // Keeps the drawn list for the comparison in End without copying it. Content is left with the
    // older list, which Begin clears before the slot is used again.
    std::swap(picture.MadeContent, picture.Content);
    picture.UprightMade = true;
    picture.UprightSize = picture.Size;
    return true;
}

bool TurnedPictures::Fits(const TexturePtr& texture, SDL_Point capacity, SDL_Point size) {
    return texture && size.x <= capacity.x && size.y <= capacity.y;
}

bool TurnedPictures::Remake(TexturePtr& texture, SDL_Point& capacity, SDL_Point size, SDL_TextureAccess access) {
    auto roundUp = [](int texels) { return (texels + CAPACITY_STEP - 1) / CAPACITY_STEP * CAPACITY_STEP; };
    // Neither side ever shrinks, and both go up to a multiple of 64: a 128x64 texture that must
    // hold 130x50 becomes 192x64.
    capacity = {roundUp(std::max(size.x, capacity.x)), roundUp(std::max(size.y, capacity.y))};
    texture.reset(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, access, capacity.x, capacity.y));
    if (!texture) {
        Report("cannot make a " + std::to_string(capacity.x) + "x" + std::to_string(capacity.y) +
               " texture for a turned group, drawing it as geometry: " + SDL_GetError());
        // With the texture gone the old capacity means nothing, and keeping it would make the next
        // attempt larger than needed.
        capacity = {0, 0};
        return false;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return true;
}

void TurnedPictures::Forget() {
    // Clears only the marks, not the textures, so the next End on a visible group asks for both
    // the upright and the turned picture again.
    for (Picture& picture : _pictures) picture.UprightMade = false, picture.MadeVersion = 0;
}

void TurnedPictures::Report(const std::string& problem) {
    // One line for the object's whole life: after the first problem, others of a different kind
    // stay silent too.
    if (_reported) return;
    _reported = true;
    Diagnostics::Error(problem);
}

} // namespace Engine
