/*
 * Paints one 540 × 960 page of interface sprites over a theme background and saves it as a PNG.
 * The order of the calls is the stacking order, as later sprites cover earlier ones. Each step is
 * chained through ok, so after the first failure the remaining blits are skipped and no file is
 * written.
 */
#include "tools/artcheck/UiPreview.h"

#include <SDL_image.h>

#include <string>

#include "tools/artcheck/SvgRaster.h"

namespace artcheck {

bool WriteUiPreview(const std::filesystem::path& spritesDir, const std::filesystem::path& outDir) {
    static const char* const ICONS[] = {"replay", "menu", "undo", "add_tube", "close", "settings",
                                        "shop", "star", "sound", "vibrate", "next"};
    const std::filesystem::path ui = spritesDir / "ui";
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32));
    bool ok = sheet && BlitSvg(sheet.get(), spritesDir / "backgrounds/theme_0.svg", 0, 0, 540, 960);
    ok = ok && BlitSvg(sheet.get(), spritesDir / "fx/glow.svg", 170, 0, 200, 200, {255, 240, 180, 200});
    ok = ok && BlitSvg(sheet.get(), ui / "win_ribbon.svg", 70, 30, 400, 130);
    // Tinted black at alpha 90 and stretched from y 170 to 640, this dims the background behind
    // the panel. The ribbon ends at y 160 and stays bright.
    ok = ok && BlitSvg(sheet.get(), ui / "pixel.svg", 0, 170, 540, 470, {0, 0, 0, 90});
    ok = ok && BlitSvg(sheet.get(), ui / "panel.svg", 55, 180, 430, 450);
    for (int row = 0; row < 2; ++row) {
        const int y = 300 + row * 70;
        ok = ok && BlitSvg(sheet.get(), ui / (row == 0 ? "icon_sound.svg" : "icon_vibrate.svg"), 110, y, 48, 48, {90, 90, 120, 255});
        ok = ok && BlitSvg(sheet.get(), ui / (row == 0 ? "switch_on.svg" : "switch_off.svg"), 350, y - 8, 80, 45);
    }
    ok = ok && BlitSvg(sheet.get(), ui / "button_wide.svg", 165, 500, 210, 70);
    ok = ok && BlitSvg(sheet.get(), ui / "badge_ad.svg", 180, 517, 32, 32);
    ok = ok && BlitSvg(sheet.get(), ui / "coin.svg", 330, 517, 32, 32);
    ok = ok && BlitSvg(sheet.get(), ui / "icon_close.svg", 440, 190, 36, 36);
    // The count must match ICONS. Six buttons fit in a row, so the last one, i = 10, lands in
    // column 4 of the second row at x 364, y 770.
    for (int i = 0; i < 11; ++i) {
        const int x = 20 + (i % 6) * 86;
        const int y = 670 + (i / 6) * 100;
        ok = ok && BlitSvg(sheet.get(), ui / "button_round.svg", x, y, 80, 80);
        // The icon is centred across the button, but sits 2 pixels above the middle: 14 pixels
        // over it and 18 under it.
        ok = ok && BlitSvg(sheet.get(), ui / ("icon_" + std::string(ICONS[i]) + ".svg"), x + 16, y + 14, 48, 48);
    }
    ok = ok && BlitSvg(sheet.get(), spritesDir / "app_icon.svg", 450, 870, 80, 80);
    for (int i = 0; i < 5; ++i) {
        // Both ramps stay within a byte: at i = 4 red is 240 and green is 90.
        const SDL_Color c{static_cast<Uint8>(120 + 30 * i), static_cast<Uint8>(230 - 35 * i), 200, 255};
        ok = ok && BlitSvg(sheet.get(), spritesDir / "fx/confetti_rect.svg", 40 + 60 * i, 880, 12, 20, c);
        ok = ok && BlitSvg(sheet.get(), spritesDir / "fx/confetti_circle.svg", 70 + 60 * i, 900, 12, 12, c);
        ok = ok && BlitSvg(sheet.get(), spritesDir / "fx/sparkle.svg", 40 + 60 * i, 920, 28, 28, {255, 230, 120, 255});
    }
    ok = ok && BlitSvg(sheet.get(), spritesDir / "fx/bubble.svg", 360, 880, 24, 24);
    return ok && IMG_SavePNG(sheet.get(), (outDir / "ui_sheet.png").c_str()) == 0;
}

} // namespace artcheck
