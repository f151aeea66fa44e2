/*
 * Builds a list of candidate folders, most specific first, and returns the path of the first one
 * that holds the font file. The order decides which copy wins when several are installed.
 */
#include "platform/sdl/FontFiles.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "engine/resources/Resources.h"

namespace Engine {

std::optional<std::string> FindFontFile(bool bold) {
    const std::string name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::vector<std::filesystem::path> folders;
    if (char* base = SDL_GetBasePath()) {
        folders.emplace_back(std::filesystem::path(base) / "fonts");
        folders.emplace_back(base);
        // SDL hands over ownership of the string; both paths above have copied it by now.
        SDL_free(base);
    }
    folders.emplace_back(Resources::Root() / "Fonts");
    for (const char* system : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                               "/usr/local/share/fonts", "/usr/share/fonts/dejavu-sans-fonts"})
        folders.emplace_back(system);
    for (const auto& folder : folders) {
        std::error_code error;
        // The error_code overload makes a missing or unreadable folder count as no match instead
        // of throwing.
        if (std::filesystem::is_regular_file(folder / name, error)) return (folder / name).string();
    }
    return std::nullopt;
}

} // namespace Engine
