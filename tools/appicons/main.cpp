// appicons ICON_SVG OUT_DIR — the web app's icons from the game's own icon art, rasterised as the
// game rasterises its sprites (SDL2_image): the icon as drawn at 192 and 512 pixels, and square
// full-bleed copies for launchers that cut their own shape (maskable, and the iPhone's home screen),
// with the art inside the circle such a shape always keeps.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/artcheck/SvgRaster.h"

namespace {

// The icon tile's own colours (top and bottom of its gradient), behind the full-bleed copies.
constexpr SDL_Color TILE_TOP{0x6b, 0x5c, 0xff, 255};
constexpr SDL_Color TILE_BOTTOM{0x3b, 0x2a, 0x9e, 255};
// A maskable icon's safe zone is the centred circle of 80 % of its side; the art's corners reach
// about 1.2 times its half side from the centre, so at this scale they stay inside it.
constexpr double FULL_BLEED_ART_SCALE = 0.8;

struct Icon {
    const char* Name;
    int Side;
    bool FullBleed;
};
constexpr Icon ICONS[] = {
    {"icon-192.png", 192, false},
    {"icon-512.png", 512, false},
    {"icon-maskable-512.png", 512, true},
    {"apple-touch-icon.png", 180, true},
};

Uint8 Mix(Uint8 from, Uint8 to, double at) { return static_cast<Uint8>(from + (to - from) * at + 0.5); }

artcheck::Surface DrawFullBleed(const std::filesystem::path& svg, int side) {
    artcheck::Surface page(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
    if (!page) return nullptr;
    for (int y = 0; y < side; ++y) {
        const double at = static_cast<double>(y) / (side - 1);
        SDL_Rect row{0, y, side, 1};
        SDL_FillRect(page.get(), &row,
                     SDL_MapRGBA(page->format, Mix(TILE_TOP.r, TILE_BOTTOM.r, at), Mix(TILE_TOP.g, TILE_BOTTOM.g, at),
                                 Mix(TILE_TOP.b, TILE_BOTTOM.b, at), 255));
    }
    const int art = static_cast<int>(side * FULL_BLEED_ART_SCALE + 0.5);
    const int at = (side - art) / 2;
    if (!artcheck::BlitSvg(page.get(), svg, at, at, art, art)) return nullptr;
    return page;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: appicons ICON_SVG OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path svg = argv[1];
    const std::filesystem::path outDir = argv[2];
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    for (const Icon& icon : ICONS) {
        artcheck::Surface surface = icon.FullBleed ? DrawFullBleed(svg, icon.Side) : artcheck::RenderSvg(svg, icon.Side, icon.Side);
        const std::string out = (outDir / icon.Name).string();
        if (!surface || IMG_SavePNG(surface.get(), out.c_str()) != 0) {
            std::fprintf(stderr, "appicons: cannot write %s from %s: %s\n", out.c_str(), svg.c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
