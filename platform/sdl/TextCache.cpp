/*
 * Turns a string and its style into a texture ready to draw. Get looks in the cache first; on a
 * miss it takes the font for the weight, renders a surface, uploads it and stores the result,
 * failed or not. Fonts are opened on first use and kept until destruction, while stored labels age
 * out through EndFrame, so a returned pointer is best fetched again each frame.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/sdl/FontFiles.h"
#include "platform/sdl/SurfaceOps.h"

namespace Engine {
namespace {
constexpr int OPEN_SIZE = 32; // any size; each render sets its own

int WrapAlign(TextAlign align) {
    switch (align) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}
} // namespace

TextCache::TextCache(SDL_Renderer* renderer) : _renderer(renderer) {
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) Diagnostics::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

TextCache::~TextCache() {
    _texts.Clear();
    // SDL_ttf needs its fonts closed before TTF_Quit.
    for (FontSlot& slot : _fonts)
        if (slot.Font) TTF_CloseFont(slot.Font);
    if (_ttfReady) TTF_Quit();
}

TTF_Font* TextCache::Font(bool bold) {
    FontSlot& slot = _fonts[bold ? 1 : 0];
    if (slot.Tried || !_ttfReady) return slot.Font;
    // Set before the search, so a missing font costs one search per weight and not one per label.
    slot.Tried = true;
    std::optional<std::string> file = FindFontFile(bold);
    // Without a bold file, the regular one is opened and SDL_ttf emboldens it.
    bool synthetic = bold && !file;
    if (synthetic) file = FindFontFile(false);
    if (file) slot.Font = TTF_OpenFont(file->c_str(), OPEN_SIZE);
    if (slot.Font && synthetic) TTF_SetFontStyle(slot.Font, TTF_STYLE_BOLD);
    if (!slot.Font && !_reportedMissingFont) {
        _reportedMissingFont = true;
        Diagnostics::Error(file ? "cannot open font " + *file + ": " + TTF_GetError()
                                : std::string("no DejaVu Sans font found (install fonts-dejavu-core); texts are not drawn"));
    }
    return slot.Font;
}

const DrawableTexture* TextCache::Get(std::string_view content, int pixelSize, bool bold, int wrapWidth,
                                      TextAlign align, SDL_Color color) {
    // Clamped before the key is built, so sizes 0 and -5 share the entry for size 1.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    // Alpha stays out of the key because the text is rendered opaque: {255, 128, 0} gives 0xFF8000
    // whatever its alpha.
    Uint32 rgb = (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;
    std::tuple<std::string_view, int, bool, int, int, Uint32> lookup{content, pixelSize, bold, wrapWidth, int(align), rgb};
    if (DrawableTexture* found = _texts.Find(lookup)) return found->CanDraw() ? found : nullptr;
    TTF_Font* font = Font(bold);
    if (!font) return nullptr;
    TTF_SetFontSize(font, pixelSize);
    TTF_SetFontWrappedAlign(font, WrapAlign(align));
    // SDL_ttf needs a terminated string, which a string_view does not promise; the copy later
    // becomes the key.
    std::string text(content);
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {color.r, color.g, color.b, 255}, wrapWidth));
    DrawableTexture drawable;
    if (surface) drawable = Upload(_renderer, *ToArgb(std::move(surface)));
    // A failed label is remembered empty, so it is neither retried nor reported every frame.
    if (!drawable.CanDraw()) Diagnostics::Error("cannot render text \"" + text + "\": " + TTF_GetError());
    DrawableTexture& stored = _texts.Insert(Key{std::move(text), pixelSize, bold, wrapWidth, int(align), rgb}, std::move(drawable));
    return stored.CanDraw() ? &stored : nullptr;
}

} // namespace Engine
