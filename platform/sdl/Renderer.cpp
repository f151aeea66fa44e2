/*
 * Turns the canvases' object trees into a list of SDL calls, then brings the target up to date
 * with it. Record walks each tree from parent to child; a graphic becomes a polygon in _polygon,
 * is culled, clipped by the masks above it and submitted. Render replays the list, or, when pixels
 * are kept between frames, only the regions where it differs from _drawn, the list those pixels
 * came from. _into names the list that receives calls, and _clipDepth counts the masks in force,
 * so code that changes either must restore it. Each Render needs a Record before it.
 */
#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {
constexpr float UPRIGHT_TOLERANCE = 1e-5f; // relative skew below which a quad counts as axis-aligned
constexpr float MIN_AREA = 1e-3f;          // square pixels

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(channel) * 255.0f)); }

SDL_Color ToSdl(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

// Adding 127 rounds to the nearest value, and 255 leaves the other factor as it was: (255 * 200 +
// 127) / 255 = 200.
Uint8 Modulate(Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); }

// Colour times state tint; the grey material makes the colour grey as well as the texture, so
// the result is grey whatever the tint.
SDL_Color DrawColor(const Graphic& graphic) {
    const Color& c = graphic.Color;
    const Color& t = graphic.StateTint;
    Color color{c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    if (graphic.Material == Material::GrayScale) {
        float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
        color = {luminance, luminance, luminance, color.a};
    }
    return ToSdl(color);
}

bool IsUpright(const Affine2& m) {
    // The tolerance grows with the scale: at scale 200, skew terms up to 0.002 pass. Mirrored and
    // half-turned matrices count as upright, a quarter turn does not, since its size sits in b and
    // c.
    float scale = std::max(std::fabs(m.a) + std::fabs(m.b), std::fabs(m.c) + std::fabs(m.d));
    return std::fabs(m.b) <= UPRIGHT_TOLERANCE * scale && std::fabs(m.c) <= UPRIGHT_TOLERANCE * scale;
}

SDL_FPoint ToPoint(Vector2 v) { return {v.x, v.y}; }

float Distance(SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The sprite's shape inside the rectangle, shrunk towards the pivot along the long side.
Rect FitAspect(Rect rect, Vector2 spriteSize, Vector2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float spriteAspect = spriteSize.x / spriteSize.y;
    // A 200x100 sprite in a 100x100 rectangle has aspect 2 against 1, so the height becomes 50;
    // with pivot.y 0.5 the rectangle moves up by 25 to stay centred.
    if (spriteAspect > rect.width / rect.height) {
        float height = rect.width / spriteAspect;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    } else {
        float width = rect.height * spriteAspect;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    return rect;
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A failed query counts as not software.
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
} // namespace

Renderer::Renderer(SDL_Renderer* renderer, Keeping keeping)
    : _renderer(renderer), _keeping(keeping), _textures(renderer), _texts(renderer), _pictures(renderer) {
    const bool software = IsSoftware(renderer);
    Turned = software ? TurnedDrawing::Pictures : TurnedDrawing::Geometry;
    // InTarget relies on the target still holding the last frame. SDL does not promise that of a
    // backbuffer after presenting, so without a software renderer the pixels are kept in a texture
    // instead. Nothing and InTexture are taken as asked.
    if (_keeping == Keeping::Auto || (_keeping == Keeping::InTarget && !software))
        _keeping = software ? Keeping::InTarget : Keeping::InTexture;
}

void Renderer::Draw() {
    Record();
    Render();
}

// Returns whether the picture may differ from the one last drawn. Without a kept list of the same
// size there is nothing to compare, so the answer is true.
bool Renderer::Record() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    _output = {width, height};
    Vector2 screen = Platform::Current().ScreenSize();
    if ((int(screen.x) != width || int(screen.y) != height) && !_reportedSizeMismatch) {
        _reportedSizeMismatch = true;
        Diagnostics::Error("the platform reports a " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
                           " screen but the renderer draws " + std::to_string(width) + "x" + std::to_string(height));
    }
    _list.Reset();
    // This fill gives the list the first command that ReplayWithin requires, one painting every
    // pixel without blending. It may be dropped below only when the next command does the same
    // job.
    _list.AddFill({0, 0, width, height}, ToSdl(ClearColor));
    _pictures.BeginFrame();

    const Affine2 screenFromWorld = ScreenFromWorld();
    for (Canvas* canvas : Canvas::AllInDrawOrder()) {
        _clipDepth = 0;
        DrawObject(canvas->GetGameObject(), screenFromWorld);
    }
    _list.DropFillUnderOpaqueCover(_output);
    // Textures are marked used while recording, so none that the list names is let go.
    _textures.EndFrame();
    _texts.EndFrame();
    _pictures.EndFrame();
    // Cleared before the early return, so UpdateKept cannot take regions left from an earlier
    // comparison for this frame's.
    _changedKnown = false;
    const bool sameSize = _keptSize.x == _output.x && _keptSize.y == _output.y;
    if (!sameSize || _drawn.Size() == 0) return true;
    _list.Difference(_drawn, _output, _changed);
    _changedKnown = true;
    return !_changed.empty();
}

void Renderer::Render() {
    // Kept pixels of another size are useless, and UpdateKept makes its texture at _output's size,
    // so the old one must go first.
    if (_keptSize.x != _output.x || _keptSize.y != _output.y) Invalidate();
    _keptSize = _output;
    // The list may hold copies of these pictures, so their pixels have to exist before it is
    // replayed.
    _pictures.Make();
    const bool kept = UpdateKept();
    _changedKnown = false;
    if (!kept) {
        _list.Replay(_renderer, 0, _list.Size());
        _drawn.Reset(); // nothing kept to compare with
    } else if (_keeping == Keeping::InTexture) {
        // The kept picture replaces the target's pixels; blending would mix it with what was
        // there.
        SDL_SetTextureBlendMode(_kept.get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(_renderer, _kept.get(), nullptr, nullptr);
    }
    SDL_RenderFlush(_renderer);
    // The list just drawn becomes the one to compare with, and the older one's storage is reused
    // by the next Record. Until then _list holds outdated commands.
    if (kept) std::swap(_list, _drawn);
}

Affine2 Renderer::ScreenFromWorld() {
    // Three probes give the matrix: where the origin lands, and how far one unit along each axis
    // moves on screen.
    Vector2 origin = Canvas::WorldToScreen({0, 0});
    Vector2 xAxis = Canvas::WorldToScreen({1, 0}) - origin;
    Vector2 yAxis = Canvas::WorldToScreen({0, 1}) - origin;
    return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
}

// Walks the object as drawing would, so images are requested at the pixel sizes they would be
// drawn at. DrawImage stops after handing a sprite to _textures.Prepare, while texts go through
// _texts.Get as usual.
void Renderer::Prepare(const GameObject& object) {
    // Recorded into a list of its own, which is dropped: the frame's list stays as it was.
    DrawList unused;
    DrawList* into = _into;
    const size_t clipDepth = _clipDepth;
    _into = &unused;
    // The walk starts at this object, so masks of its ancestors do not apply.
    _clipDepth = 0;
    _preparing = true;
    DrawContent(object, ScreenFromWorld() * object.Transform().WorldMatrix());
    _preparing = false;
    _into = into;
    _clipDepth = clipDepth;
}

// Emptying _drawn is what forces the work: the next Record returns true, and UpdateKept, if it
// keeps pixels, repaints the whole output.
void Renderer::Invalidate() {
    _drawn.Reset();
    _kept.reset();
    _changedKnown = false;
    _pictures.Forget();
}

// True means the kept pixels now show _list. False means nothing could be kept, and Render then
// replays the whole list straight to the target.
bool Renderer::UpdateKept() {
    if (_keeping == Keeping::Nothing) return false;
    const bool inTexture = _keeping == Keeping::InTexture;
    if (inTexture && !_kept) {
        // The target's own format, so the kept pixels are the ones drawing there would make.
        SDL_Window* window = SDL_RenderGetWindow(_renderer);
        Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_ARGB8888);
        if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ARGB8888;
        _kept.reset(SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, _output.x, _output.y));
        // A new texture holds none of the earlier drawing, so the list describing it must be
        // emptied too.
        _drawn.Reset();
        if (!_kept) return false;
    }
    if (_drawn.Size() == 0) {
        // With nothing to build on, the whole output is the one changed region.
        _changed.assign(1, SDL_Rect{0, 0, _output.x, _output.y});
    } else if (!_changedKnown) {
        _list.Difference(_drawn, _output, _changed);
    }
    if (_changed.empty()) return true;
    if (inTexture && SDL_SetRenderTarget(_renderer, _kept.get()) != 0) {
        // Dropping the texture makes the next frame try again with a new one.
        _kept.reset();
        return false;
    }
    // The calls touching each change, clipped to it: inside, the pixels come out as drawing
    // everything would.
    _list.ReplayWithin(_renderer, _changed);
    // Render copies the texture to the screen next, which needs the default target back.
    if (inTexture) SDL_SetRenderTarget(_renderer, nullptr);
    return true;
}

std::unordered_map<std::type_index, Renderer::Drawer<Graphic>>& Renderer::Drawers() {
    // The key is the exact dynamic type, which makes the casts valid; a class derived from Image
    // or Text is not found here and needs an entry of its own.
    static std::unordered_map<std::type_index, Drawer<Graphic>> drawers{
        {typeid(Image), [](Renderer& r, const Graphic& g, const Affine2& m) { r.DrawImage(static_cast<const Image&>(g), m); }},
        {typeid(Text), [](Renderer& r, const Graphic& g, const Affine2& m) { r.DrawText(static_cast<const Text&>(g), m); }},
    };
    return drawers;
}

void Renderer::DrawObject(const GameObject& object, const Affine2& parentToScreen) {
    // Returning here leaves out the children as well.
    if (!object.ActiveSelf() || object.IsDestroyRequested()) return;
    const Affine2 toScreen = parentToScreen * object.Transform().LocalMatrix();
    if (!DrawAsTurnedPicture(object, toScreen)) DrawContent(object, toScreen);
}

bool Renderer::DrawAsTurnedPicture(const GameObject& object, const Affine2& toScreen) {
    // Under a mask the copy would need clipping to a turned shape; inside a picture the turn is
    // drawn already.
    if (Turned != TurnedDrawing::Pictures || _clipDepth > 0 || InPicture() || IsUpright(toScreen)) return false;
    // toScreen as a turn after an upright part; a turned parent scaled unevenly skews, and has none.
    const float width = std::hypot(toScreen.a, toScreen.b);
    // Written as a negation so that a NaN width is refused too; a zero width would divide by zero
    // below.
    if (!(width > 0) || !std::isfinite(width) || !std::isfinite(toScreen.tx) || !std::isfinite(toScreen.ty)) return false;
    const float cos = toScreen.a / width, sin = toScreen.b / width;
    // These are the second axis measured along and across the turned first one. A quarter turn at
    // scale 2 has a = 0, b = 2, c = -2, d = 0: cos is 0, sin is 1, skew is 0 and height is 2. A
    // mirrored object gets a negative height.
    const float skew = cos * toScreen.c + sin * toScreen.d, height = cos * toScreen.d - sin * toScreen.c;
    if (std::fabs(skew) > UPRIGHT_TOLERANCE * std::max(width, std::fabs(height))) return false;
    _into = &_pictures.Begin();
    // Only the scale goes into the picture; the turn and the position are left to End, so the
    // recorded commands do not depend on either.
    DrawContent(object, {width, 0, 0, height, 0, 0});
    _into = &_list;
    // When this is false, DrawObject draws the object again as ordinary geometry.
    return _pictures.End({cos, sin, -sin, cos, toScreen.tx, toScreen.ty}, _output, _list);
}

void Renderer::DrawContent(const GameObject& object, const Affine2& toScreen) {
    const Mask* mask = object.GetComponent<Mask>();
    if (mask && !mask->Enabled()) mask = nullptr;
    // ShowMaskGraphic hides only the object's own graphics; its children are still drawn. Those
    // graphics come before PushMask, so the object's own mask does not clip them.
    if (!mask || mask->ShowMaskGraphic) {
        const auto& drawers = Drawers();
        for (const auto& owned : object.Components()) {
            const Component& component = *owned;
            if (!component.Enabled()) continue;
            // Every kind with a drawer is a graphic.
            if (auto drawer = drawers.find(typeid(component)); drawer != drawers.end())
                drawer->second(*this, static_cast<const Graphic&>(component), toScreen);
        }
    }
    if (object.ChildCount() == 0) return;
    if (mask) {
        PushMask(object, *mask, toScreen);
        if (_clips[_clipDepth - 1].empty()) { // nothing of the children can show
            // PushMask has raised the depth already, so this early way out must lower it like the
            // normal one.
            --_clipDepth;
            return;
        }
    }
    // Later children are recorded after earlier ones and so paint over them.
    for (size_t i = 0; i < object.ChildCount(); ++i) DrawObject(*object.Child(i), toScreen);
    if (mask) --_clipDepth;
}

void Renderer::PushMask(const GameObject& object, const Mask& mask, const Affine2& toScreen) {
    // Must come before the reference is taken, since growing the vector may move its polygons.
    // Depth rises by one at a time, so one new entry is enough; entries are reused by later masks
    // at the same depth.
    if (_clips.size() <= _clipDepth) _clips.emplace_back();
    Polygon& region = _clips[_clipDepth++];
    region.clear();
    Rect rect = object.Transform().LocalRect();
    auto addCorner = [&](Vector2 normalised) {
        SDL_Vertex corner{};
        corner.position = ToPoint(toScreen.Apply({rect.x + normalised.x * rect.width, rect.y + normalised.y * rect.height}));
        region.push_back(corner);
    };
    for (Vector2 corner : mask.ClipShape) addCorner(corner);
    // Clipping works only against convex shapes, so others fall back to the rectangle below, just
    // as an empty shape does. The error is logged once, not every frame.
    if (!mask.ClipShape.empty() && !IsConvex(region)) {
        if (!_reportedBadClipShape) {
            _reportedBadClipShape = true;
            Diagnostics::Error("mask on '" + object.Name + "' has a clip shape that is not a convex polygon; clipping to its rectangle");
        }
        region.clear();
    }
    if (region.empty())
        for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) addCorner(corner);
    // Each entry is cut by the one beneath it, so the top entry alone stands for all masks in
    // force, and Submit needs no other.
    if (_clipDepth > 1) ClipConvex(region, _clips[_clipDepth - 2], _scratch);
}

// Leaves the quad in _polygon, in the order bottom left, bottom right, top right, top left of the
// local rectangle. DrawImage measures edges and lowers the top by these indices. When `exactSize`
// is given, an upright quad takes that size in pixels whatever the transform works out to.
void Renderer::BuildQuad(const Affine2& toScreen, Rect local, SDL_Color color, const SDL_Point* exactSize) {
    const Vector2 corners[4] = {{local.x, local.y},
                                {local.x + local.width, local.y},
                                {local.x + local.width, local.y + local.height},
                                {local.x, local.y + local.height}};
    const SDL_FPoint uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}}; // texture v runs down, local y up
    _polygon.resize(4);
    for (int i = 0; i < 4; ++i) _polygon[i] = {ToPoint(toScreen.Apply(corners[i])), color, uvs[i]};
    _upright = IsUpright(toScreen);
    if (!_upright) return;
    // Whole pixels keep upright pictures unresampled (and let software renderers copy them).
    float minX = _polygon[0].position.x, maxX = minX, minY = _polygon[0].position.y, maxY = minY;
    for (const SDL_Vertex& v : _polygon) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    float left = std::round(minX), top = std::round(minY);
    // The size is rounded apart from the position, so it stays the same as the picture moves: from
    // 10.4 to 20.6 gives left 10 and width 10, ending at 20, where rounding both ends would give
    // 21.
    float right = left + (exactSize ? float(exactSize->x) : std::round(maxX - minX));
    float bottom = top + (exactSize ? float(exactSize->y) : std::round(maxY - minY));
    for (SDL_Vertex& v : _polygon) {
        // Each corner goes to the side it is nearer to, which keeps a mirrored quad mirrored.
        v.position.x = v.position.x - minX < maxX - v.position.x ? left : right;
        v.position.y = v.position.y - minY < maxY - v.position.y ? top : bottom;
    }
}

bool Renderer::IsVisible() const {
    // The sign only tells the winding, which mirroring flips. A NaN or infinite corner shows up as
    // an area that is not finite.
    float area = std::fabs(SignedArea2(_polygon));
    if (!std::isfinite(area) || area < MIN_AREA) return false;
    if (InPicture()) return true; // a picture's own texels: its copy is culled
    // Culled only when all corners lie beyond the same edge, so a quad larger than the screen
    // stays. One passing diagonally by a corner may stay as well, which costs time but no
    // correctness.
    bool left = true, right = true, above = true, below = true;
    for (const SDL_Vertex& v : _polygon) {
        left &= v.position.x <= 0, right &= v.position.x >= _output.x;
        above &= v.position.y <= 0, below &= v.position.y >= _output.y;
    }
    return !(left || right || above || below);
}

void Renderer::DrawImage(const Image& image, const Affine2& toScreen) {
    SDL_Color color = DrawColor(image);
    if (color.a == 0) return;
    float fill = image.Fill == Image::FillKind::Vertical ? Mathf::Clamp01(image.FillAmount) : 1.0f;
    if (fill <= 0) return;
    const RectTransform& transform = image.Transform();
    Rect local = transform.LocalRect();
    if (image.PreserveAspect && image.Sprite) local = FitAspect(local, image.Sprite->NativeSize, transform.Pivot);
    BuildQuad(toScreen, local, color);
    if (!IsVisible()) return;
    SDL_Texture* texture = nullptr;
    if (image.Sprite) {
        // Edge lengths, unlike a bounding box, give the drawn size of a turned quad too, and after
        // snapping they are whole pixels for an upright one.
        int width = int(std::lround(Distance(_polygon[0].position, _polygon[1].position)));
        int height = int(std::lround(Distance(_polygon[0].position, _polygon[3].position)));
        if (_preparing) {
            _textures.Prepare(*image.Sprite, width, height, image.Material == Material::GrayScale);
            return;
        }
        const DrawableTexture* drawable =
            _textures.Get(*image.Sprite, width, height, image.Material == Material::GrayScale);
        // Without a drawable the image is left out of this frame.
        if (!drawable) return;
        // A one-colour picture is drawn through its vertex colours; if it has no texture either,
        // Submit may turn it into a plain fill.
        if (drawable->IsSolid) {
            for (SDL_Vertex& v : _polygon)
                v.color = {Modulate(color.r, drawable->Solid.r), Modulate(color.g, drawable->Solid.g),
                           Modulate(color.b, drawable->Solid.b), color.a};
        }
        texture = drawable->Texture.get();
        // An opaque picture drawn at full alpha needs no blending: a plain copy in software.
        if (texture) SDL_SetTextureBlendMode(texture, drawable->IsOpaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    if (fill < 1) { // the top edge comes down; the texture is cut at the same height
        for (int top = 2; top < 4; ++top) {
            // Corner 2 stands above corner 1 and corner 3 above corner 0, hence 3 - top. With fill
            // 0.25 the top edge stops a quarter of the way up and v runs from 1 to 0.75. The
            // texture was requested before this, at the full picture's size.
            const SDL_FPoint bottom = _polygon[3 - top].position;
            SDL_FPoint& position = _polygon[top].position;
            position = {bottom.x + (position.x - bottom.x) * fill, bottom.y + (position.y - bottom.y) * fill};
            _polygon[top].tex_coord.y = 1 - fill;
        }
    }
    Submit(texture);
}

void Renderer::DrawText(const Text& text, const Affine2& toScreen) {
    if (text.Content.empty() || text.FontSize <= 0) return;
    SDL_Color color = DrawColor(text);
    if (color.a == 0) return;
    float fontPixels = text.FontSize * std::hypot(toScreen.a, toScreen.b);
    int pixelSize = int(std::lround(fontPixels));
    if (pixelSize < 1) return;
    // Uses the rounded size, so layout matches the glyphs actually made: a font size of 10 at
    // scale 1.26 gives 13 pixels and 1.3 texels per unit.
    float texelsPerUnit = float(pixelSize) / text.FontSize;
    Rect rect = text.Transform().LocalRect();
    int wrapWidth = std::max(0, int(rect.width * texelsPerUnit));
    // The shadow first, the same label in its colour and offset, then the label over it.
    auto drawPass = [&](SDL_Color passColor, Vector2 offset) {
        const DrawableTexture* drawable =
            _texts.Get(text.Content, pixelSize, text.Bold, wrapWidth, text.Align, {passColor.r, passColor.g, passColor.b, 255});
        if (!drawable) return;
        float width = float(drawable->Width) / texelsPerUnit, height = float(drawable->Height) / texelsPerUnit;
        float x = text.Align == TextAlign::Left    ? rect.x
                  : text.Align == TextAlign::Right ? rect.x + rect.width - width
                                                   : rect.x + (rect.width - width) / 2;
        // Converting texels to units and back could round to another size; the exact one keeps
        // upright text at one texel per pixel.
        SDL_Point exact{drawable->Width, drawable->Height};
        DrawQuad(toScreen, {x + offset.x, rect.y + (rect.height - height) / 2 + offset.y, width, height},
                 {255, 255, 255, passColor.a}, drawable->Texture.get(), &exact);
    };
    if (text.ShadowColor.a > 0) {
        Color shadow = text.ShadowColor;
        // The shadow fades together with its label.
        shadow.a *= float(color.a) / 255;
        auto channel = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        drawPass({channel(shadow.r), channel(shadow.g), channel(shadow.b), channel(shadow.a)}, text.ShadowOffset);
    }
    drawPass(color, {0, 0});
}

void Renderer::DrawQuad(const Affine2& toScreen, Rect local, SDL_Color color, SDL_Texture* texture, const SDL_Point* exactSize) {
    BuildQuad(toScreen, local, color, exactSize);
    if (IsVisible()) Submit(texture);
}

void Renderer::Submit(SDL_Texture* texture) {
    if (_clipDepth > 0) {
        // Clipping can leave nothing, or extra points along an edge; removing those lets a
        // rectangle cut by a rectangle be four corners again, which the faster paths below need.
        ClipConvex(_polygon, _clips[_clipDepth - 1], _scratch);
        RemoveRedundantCorners(_polygon);
        if (_polygon.size() < 3) return;
    }
    const int count = int(_polygon.size());
    _indices.clear();
    if (count == 4) {
        // SDL's software renderer copies a quad split along its top-left to bottom-right diagonal
        // as a rectangle, much faster than two triangles, but it assumes the texture runs along
        // the screen axes. A quad turned by a quarter is therefore split along the other diagonal.
        int topLeft = 0;
        for (int i = 1; i < 4; ++i)
            if (_polygon[i].position.x + _polygon[i].position.y <
                _polygon[topLeft].position.x + _polygon[topLeft].position.y)
                topLeft = i;
        // With s = 0 the triangles share the diagonal between corners 1 and 3, with s = 1 that
        // between 2 and 0. An upright quad whose top left is corner 3 gets s = 0, so its diagonal
        // starts there; a turned one gets the other.
        int s = (topLeft % 2 == 1) == _upright ? 0 : 1;
        for (int k : {0, 1, 3, 1, 2, 3}) _indices.push_back((s + k) % 4);
    } else {
        // A fan from corner 0 fills the shape because clipping a convex quad by a convex region
        // leaves it convex.
        for (int i = 1; i + 1 < count; ++i) _indices.insert(_indices.end(), {0, i, i + 1});
    }
    if (!texture && AddAsFill()) return;
    _into->AddGeometry(texture, _polygon, _indices);
}

bool Renderer::AddAsFill() {
    // An opaque one-colour rectangle on whole pixels covers exactly the pixels a fill does.
    if (_polygon.size() != 4) return false;
    const SDL_Color color = _polygon[0].color;
    // A fill replaces pixels without blending, so anything translucent must remain geometry.
    if (color.a != 255) return false;
    float minX = _polygon[0].position.x, maxX = minX, minY = _polygon[0].position.y, maxY = minY;
    for (const SDL_Vertex& v : _polygon) {
        if (v.color.r != color.r || v.color.g != color.g || v.color.b != color.b || v.color.a != 255) return false;
        if (v.position.x != std::round(v.position.x) || v.position.y != std::round(v.position.y)) return false;
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    // Four corners on whole pixels may still form a slanted shape; each must sit at a corner of
    // the bounding box.
    for (const SDL_Vertex& v : _polygon)
        if ((v.position.x != minX && v.position.x != maxX) || (v.position.y != minY && v.position.y != maxY)) return false;
    // The far edges are exclusive: from 10 to 20 is a width of 10, covering columns 10 to 19.
    _into->AddFill({int(minX), int(minY), int(maxX - minX), int(maxY - minY)}, color);
    return true;
}

} // namespace Engine
