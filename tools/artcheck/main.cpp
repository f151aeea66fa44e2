// artcheck SPRITES_DIR [OUT_DIR] — lints every SVG sprite, rasterises it through SDL2_image (as the
// game does) and writes PNG previews plus composed board and interface sheets into OUT_DIR.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/artcheck/BoardPreview.h"
#include "tools/artcheck/SvgLint.h"
#include "tools/artcheck/SvgRaster.h"
#include "tools/artcheck/UiPreview.h"

namespace {

constexpr int PREVIEW_MIN_SIDE = 256; // small sprites are enlarged so they can be judged
constexpr int CHECKER = 16;

// A file that cannot be opened gives an empty string, which LintSvg then reports as having no root
// element.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// White-on-transparent sprites disappear on a white page, so previews sit on a grey checkerboard.
artcheck::Surface OnCheckerboard(SDL_Surface* sprite) {
    artcheck::Surface page(SDL_CreateRGBSurfaceWithFormat(0, sprite->w, sprite->h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < page->h; y += CHECKER) {
        for (int x = 0; x < page->w; x += CHECKER) {
            const Uint8 shade = ((x / CHECKER + y / CHECKER) % 2) ? 96 : 128;
            // Cells that reach past the right or bottom edge are clipped by SDL, so the side need
            // not be a multiple of CHECKER.
            SDL_Rect cell{x, y, CHECKER, CHECKER};
            SDL_FillRect(page.get(), &cell, SDL_MapRGBA(page->format, shade, shade, shade, 255));
        }
    }
    // This changes the caller's sprite, not a copy; the blend mode stays set after the call.
    SDL_SetSurfaceBlendMode(sprite, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(sprite, nullptr, page.get(), nullptr);
    return page;
}

// Returns false when the sprite has a problem; prints one line either way.
bool CheckSprite(const std::filesystem::path& path, const std::filesystem::path& relative, const std::filesystem::path& outDir) {
    // Lint problems do not end the check: the sprite is still rasterised and previewed, so its
    // picture can be looked at beside the messages.
    const std::vector<std::string> problems = artcheck::LintSvg(ReadText(path));
    for (const std::string& problem : problems) std::printf("FAIL %s: %s\n", relative.c_str(), problem.c_str());
    artcheck::Surface native = artcheck::RenderSvg(path);
    if (!native) {
        std::printf("FAIL %s: cannot rasterise: %s\n", relative.c_str(), SDL_GetError());
        return false;
    }
    const double covered = artcheck::CoveredFraction(native.get());
    if (covered == 0.0) std::printf("FAIL %s: renders nothing\n", relative.c_str());
    // Only enlarges: a 64 × 32 sprite gets scale 4 and a 256 × 128 preview, while one with a side
    // of 512 keeps scale 1. The preview is rendered again from the SVG rather than stretched, so
    // its edges stay sharp.
    const double scale = std::max(1.0, static_cast<double>(PREVIEW_MIN_SIDE) / std::max(native->w, native->h));
    artcheck::Surface preview = artcheck::RenderSvg(path, static_cast<int>(native->w * scale), static_cast<int>(native->h * scale));
    // Keeps the sprite's subfolder, so files of the same name in different folders do not
    // overwrite each other's previews.
    std::filesystem::path out = outDir / relative;
    out.replace_extension(".png");
    std::filesystem::create_directories(out.parent_path());
    // The null test must come first, as OnCheckerboard reads the sprite's size. The page it
    // returns is a temporary that lives until the whole condition is evaluated, long enough for
    // the save.
    if (!preview || IMG_SavePNG(OnCheckerboard(preview.get()).get(), out.c_str()) != 0) {
        std::printf("FAIL %s: cannot write preview: %s\n", relative.c_str(), SDL_GetError());
        return false;
    }
    if (problems.empty() && covered > 0.0) std::printf("ok   %-34s %4d x %-4d covered %5.1f%%\n", relative.c_str(), native->w, native->h, 100.0 * covered);
    return problems.empty() && covered > 0.0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: artcheck SPRITES_DIR [OUT_DIR]\n");
        return 2;
    }
    const std::filesystem::path spritesDir = argv[1];
    // Exit codes: 2 for wrong arguments or a missing folder, 1 when SDL does not start or
    // something failed, 0 when all passed.
    const std::filesystem::path outDir = argc == 3 ? argv[2] : "/tmp/art-preview";
    if (!std::filesystem::is_directory(spritesDir)) {
        std::fprintf(stderr, "artcheck: %s is not a folder\n", spritesDir.c_str());
        return 2;
    }
    // With no flags SDL starts no subsystem; drawing on surfaces in memory needs neither video nor
    // a window.
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "artcheck: SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<std::filesystem::path> sprites;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(spritesDir)) {
        if (entry.path().extension() == ".svg") sprites.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so sorting keeps the report the same from run to
    // run.
    std::sort(sprites.begin(), sprites.end());
    int failed = 0;
    // Counts sprites, not messages: one with three FAIL lines adds 1.
    for (const auto& path : sprites) failed += CheckSprite(path, std::filesystem::relative(path, spritesDir), outDir) ? 0 : 1;
    // The composed sheets are saved straight into outDir without creating it, so they come after
    // the sprite loop, where CheckSprite makes the folders. Each sheet that fails adds 1, and the
    // others are still tried.
    if (!artcheck::WriteBoardPreviews(spritesDir, outDir)) {
        std::printf("FAIL board previews: %s\n", SDL_GetError());
        ++failed;
    }
    if (!artcheck::WriteSkinThemeSheet(spritesDir, outDir)) {
        std::printf("FAIL skin and theme sheet: %s\n", SDL_GetError());
        ++failed;
    }
    if (!artcheck::WriteUiPreview(spritesDir, outDir)) {
        std::printf("FAIL interface sheet: %s\n", SDL_GetError());
        ++failed;
    }
    std::printf("%zu sprites, %d problems\n", sprites.size(), failed);
    SDL_Quit();
    return failed == 0 ? 0 : 1;
}
