#pragma once
#include <SDL.h>

#include <string>

namespace Engine {

// Saves the surface as a PNG at `path`, replacing the file in one rename (engine/files): a reader
// never sees half a picture, and a pipe or a link in its place is refused, not written through.
// Returns why it was not saved ("/tmp/x.png" + " is a pipe, not a regular file"), or empty.
std::string SavePngFile(SDL_Surface& surface, const std::string& path);

} // namespace Engine
