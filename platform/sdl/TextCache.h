#pragma once
#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <tuple>

#include "engine/ui/Text.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/UsageCache.h"

namespace Engine {

// Rendered labels for one SDL renderer, in DejaVu Sans, keyed by everything that changes their
// pixels. The colour is baked in (white text tinted at draw time costs far more in software).
class TextCache {
public:
    static constexpr int MAX_PIXEL_SIZE = 512;

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label wrapped at wrapWidth pixels (0: only at line breaks), or null when it cannot be
    // drawn (no font: one error line for the whole run).
    const DrawableTexture* Get(std::string_view content, int pixelSize, bool bold, int wrapWidth, TextAlign align,
                               SDL_Color color);
    void EndFrame() { _texts.EndFrame(); }

private:
    TTF_Font* Font(bool bold);

    struct FontSlot {
        TTF_Font* Font = nullptr;
        bool Tried = false;
    };
    using Key = std::tuple<std::string, int, bool, int, int, Uint32>;

    SDL_Renderer* _renderer;
    bool _ttfReady = false;
    bool _reportedMissingFont = false;
    FontSlot _fonts[2]; // regular, bold
    UsageCache<Key, DrawableTexture> _texts;
};

} // namespace Engine
