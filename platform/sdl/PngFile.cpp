/*
 * Writes a surface as PNG into the file that ReplaceFile opens, passing failures back as text.
 */
#include "platform/sdl/PngFile.h"

#include <SDL_image.h>

#include "engine/files/RegularFile.h"

namespace Engine {

std::string SavePngFile(SDL_Surface& surface, const std::string& path) {
    std::string problem;
    bool saved = ReplaceFile(
        path,
        [&surface](std::FILE* file) -> std::string {
            SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE); // the file is closed by ReplaceFile
            if (!out) return SDL_GetError();
            // The final 1 makes SDL_image free the stream, whether or not saving worked.
            return IMG_SavePNG_RW(&surface, out, 1) == 0 ? "" : IMG_GetError();
        },
        problem);
    return saved ? "" : path + " " + problem;
}

} // namespace Engine
