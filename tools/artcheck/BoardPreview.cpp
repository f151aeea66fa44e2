/*
 * Draws still pictures of the play board from SVG sprites and saves them as PNGs: one page per
 * theme, and one sheet setting skins against themes. Both writers paint a theme background and
 * then call DrawTube, which builds a tube's contents on a small surface of its own, clips them by
 * the skin's mask and lays the outline over the result. Positions inside a tube are given in
 * canvas units and halved by Units; those on the page are already in pixels. The first failure to
 * draw a background or tube, or to save, returns false, and theme pages saved before it stay on
 * disk.
 */
#include "tools/artcheck/BoardPreview.h"

#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <string>

#include "shell/GlassBacking.h"
#include "tools/artcheck/SvgRaster.h"

namespace artcheck {
namespace {

constexpr int BOARD_W = 540; // half the 1080 × 1920 canvas
constexpr int BOARD_H = 960;
constexpr double SCALE = 0.5;
constexpr int TUBE_W = 80;  // 160 × SCALE
constexpr int TUBE_H = 220; // 440 × SCALE
constexpr int SKINS = 6;
constexpr int THEMES = 6;

constexpr std::array<SDL_Color, 6> COLOURS = {{
    {240, 80, 90, 255},
    {70, 150, 240, 255},
    {250, 200, 60, 255},
    {90, 200, 120, 255},
    {170, 100, 230, 255},
    {255, 140, 60, 255},
}};

// Adding 0.5 before the cast rounds positive values to the nearest pixel: 260 becomes 130. The
// cast truncates toward zero, so -20 gives -9.5 and then -9.
int Units(double canvasUnits) { return static_cast<int>(canvasUnits * SCALE + 0.5); }

Surface MakeRgba(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

// Multiplies the content's alpha by the mask's, which is what clipping to the mask does.
void ApplyMask(SDL_Surface* content, SDL_Surface* mask) {
    // The bounds come from content alone, so the mask must be at least as large, and both must be
    // RGBA32. Rows are stepped by each surface's own pitch, since the two may be padded
    // differently.
    for (int y = 0; y < content->h; ++y) {
        auto* c = static_cast<Uint8*>(content->pixels) + y * content->pitch;
        const auto* m = static_cast<const Uint8*>(mask->pixels) + y * mask->pitch;
        // Alpha is byte 3 of a pixel. A mask value of 255 keeps the content's alpha, 0 clears it,
        // and 128 turns 200 into 100.
        for (int x = 0; x < content->w; ++x) c[4 * x + 3] = static_cast<Uint8>(c[4 * x + 3] * m[4 * x + 3] / 255);
    }
}

// Slots must be filled from the bottom without gaps, because DrawTube stops at the first -1. Other
// values index COLOURS, so they must be 0 to 5.
struct TubeLook {
    int Skin;
    std::array<int, 4> Slots; // colour index per slot from the bottom, -1 empty
    bool Wave;
};

bool DrawTube(SDL_Surface* board, const std::filesystem::path& dir, const TubeLook& look, int theme, int x, int y) {
    const std::string base = "tubes/tube_" + std::to_string(look.Skin);
    Surface content = MakeRgba(TUBE_W, TUBE_H);
    Surface mask = RenderSvg(dir / (base + "_mask.svg"), TUBE_W, TUBE_H);
    if (!content || !mask) return false;
    // The game draws the cavity in the theme's glass backing under the layers.
    const Engine::Color& tint = GlassBacking::BY_THEME[static_cast<size_t>(theme)];
    // Maps a channel from the 0 to 1 range to a byte, rounded: 0.5 becomes 128. A value outside
    // that range would not fit the byte.
    auto channel = [](float value) { return static_cast<Uint8>(value * 255 + 0.5f); };
    const SDL_Color cavity{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
    // The mask sprite serves twice: tinted here as the glass fill, and untinted in the mask
    // surface for the clipping below.
    if (!BlitSvg(content.get(), dir / (base + "_mask.svg"), 0, 0, TUBE_W, TUBE_H, cavity)) return false;
    int count = 0;
    for (int slot = 0; slot < 4 && look.Slots[slot] >= 0; ++slot, ++count) {
        const SDL_Color c = COLOURS[look.Slots[slot]];
        // Layers stack upwards in steps of 80 units: slot 0 starts at 340, which is pixel 170, and
        // slot 3 at 100, which is pixel 50. Each is 40 pixels high, so neighbours meet without a
        // gap.
        if (!BlitSvg(content.get(), dir / "fx/layer.svg", Units(10), Units(340 - 80 * slot), Units(140), Units(80), c)) return false;
    }
    if (look.Wave && count > 0) {
        const SDL_Color c = COLOURS[look.Slots[count - 1]];
        // The upper edge of the topmost layer. With two layers it is 420 - 160 = 260 units, pixel
        // 130, where slot 1 was drawn; the wave starts 7 pixels above it, in that layer's colour.
        const int top = Units(420 - 80 * count);
        if (!BlitSvg(content.get(), dir / "fx/wave.svg", Units(-20), top - Units(14), Units(200), Units(40), c)) return false;
    }
    // Clipping has to follow the layers and the wave, which is wider than the tube, and come
    // before the blit to the board. The outline is drawn straight onto the board afterwards, so
    // the mask does not cut it.
    ApplyMask(content.get(), mask.get());
    SDL_SetSurfaceBlendMode(content.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect where{x, y, TUBE_W, TUBE_H};
    SDL_BlitSurface(content.get(), nullptr, board, &where);
    // Four equal slots are not enough: an empty tube has four times -1, and only the count keeps
    // it from getting the finished outline.
    bool done = count == 4;
    for (int slot = 1; slot < 4; ++slot) done = done && look.Slots[slot] == look.Slots[0];
    return BlitSvg(board, dir / (base + (done ? "_full.svg" : "_normal.svg")), x, y, TUBE_W, TUBE_H);
}

// Room for three tubes: 10 + 3 × 80 + 2 × 10 + 10 = 280 wide, and 15 + 220 + 15 = 250 high.
constexpr int CELL_W = 280;
constexpr int CELL_H = 250;
constexpr int BAND_Y = 240; // where the board's tubes stand on a background

} // namespace

bool WriteSkinThemeSheet(const std::filesystem::path& spritesDir, const std::filesystem::path& outDir) {
    static constexpr std::array<std::array<int, 4>, 3> FILLS = {{{-1, -1, -1, -1}, {1, 5, -1, -1}, {2, 2, 2, 2}}};
    Surface sheet = MakeRgba(CELL_W * SKINS, CELL_H * THEMES);
    if (!sheet) return false;
    for (int theme = 0; theme < THEMES; ++theme) {
        Surface board = MakeRgba(BOARD_W, BOARD_H);
        const std::string background = "backgrounds/theme_" + std::to_string(theme) + ".svg";
        if (!board || !BlitSvg(board.get(), spritesDir / background, 0, 0, BOARD_W, BOARD_H)) return false;
        for (int skin = 0; skin < SKINS; ++skin) {
            SDL_Rect band{(BOARD_W - CELL_W) / 2, BAND_Y, CELL_W, CELL_H};
            SDL_Rect cell{skin * CELL_W, theme * CELL_H, CELL_W, CELL_H};
            // Copies the background's pixels as they are, alpha included, instead of blending them
            // with the still transparent sheet.
            SDL_SetSurfaceBlendMode(board.get(), SDL_BLENDMODE_NONE);
            // SDL writes the clipped rectangle back into cell. Each cell lies wholly inside the
            // sheet, so cell.x and cell.y still hold for placing the tubes.
            if (SDL_BlitSurface(board.get(), &band, sheet.get(), &cell) != 0) return false;
            for (int i = 0; i < 3; ++i) {
                const TubeLook look{skin, FILLS[static_cast<size_t>(i)], false};
                if (!DrawTube(sheet.get(), spritesDir, look, theme, cell.x + 10 + i * (TUBE_W + 10), cell.y + 15)) return false;
            }
        }
    }
    return IMG_SavePNG(sheet.get(), (outDir / "skins_by_themes.png").c_str()) == 0;
}

bool WriteBoardPreviews(const std::filesystem::path& spritesDir, const std::filesystem::path& outDir) {
    static constexpr TubeLook LOOKS[] = {
        {0, {0, 1, 2, 3}, false},
        {1, {4, 4, 4, 4}, false},
        {2, {5, 2, -1, -1}, true},
        {3, {1, 1, 1, 1}, false},
        {4, {3, 0, 5, -1}, false},
        {5, {2, 2, 2, 2}, false},
        {0, {2, 2, 2, 2}, false},
        {1, {5, 0, 1, -1}, true},
        {2, {3, 3, 3, 3}, false},
        {3, {4, 5, -1, -1}, false},
        {4, {0, 0, 0, 0}, false},
        {5, {-1, -1, -1, -1}, false},
    };
    for (int theme = 0; theme < THEMES; ++theme) {
        Surface board = MakeRgba(BOARD_W, BOARD_H);
        const std::string background = "backgrounds/theme_" + std::to_string(theme) + ".svg";
        if (!board || !BlitSvg(board.get(), spritesDir / background, 0, 0, BOARD_W, BOARD_H)) return false;
        for (int i = 0; i < 12; ++i) {
            const int column = i % 6;
            const int row = i / 6;
            const int x = 15 + column * 87;
            const int y = 260 + row * 290;
            // The theme shifts the list, so a place on the board shows another look on each page:
            // tube 11 on theme 5 takes entry 16 % 12 = 4. Skins run 0 to 5 twice in LOOKS, so each
            // row of six still shows every skin.
            if (!DrawTube(board.get(), spritesDir, LOOKS[(i + theme) % 12], theme, x, y)) return false;
        }
        const std::string name = "board_theme_" + std::to_string(theme) + ".png";
        if (IMG_SavePNG(board.get(), (outDir / name).c_str()) != 0) return false;
    }
    return true;
}

} // namespace artcheck
