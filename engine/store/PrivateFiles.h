#pragma once
#include <filesystem>
#include <system_error>

namespace Engine {

// The player's data is the player's own: what the game creates in its data directory is readable by
// the player alone (directory 0700, files 0600), whatever the umask.

// Creates the directory (and missing parents) if needed; a directory this call creates gets 0700.
void CreatePrivateDirectory(const std::filesystem::path& dir, std::error_code& error);

// Opens (creating when missing) a file for the given open(2) flags, never through a symlink nor
// waiting on a pipe, and sets its mode to 0600. Returns the descriptor, or -1 with errno set.
int OpenPrivateFile(const std::filesystem::path& file, int flags);

} // namespace Engine
