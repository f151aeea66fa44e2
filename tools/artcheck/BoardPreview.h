#pragma once

#include <filesystem>

namespace artcheck {

// Composes what the play screen will show from the sprites: a theme background with one tube of
// every skin (layers clipped by the mask, a surface wave, the outline), half of them finished.
// Writes board_theme_<i>.png into outDir; false if a sprite is missing.
bool WriteBoardPreviews(const std::filesystem::path& spritesDir, const std::filesystem::path& outDir);

// One contact sheet of every skin (columns) on every theme (rows): an empty, a part-filled and a
// finished tube each, on the band of the background where the board stands. skins_by_themes.png.
bool WriteSkinThemeSheet(const std::filesystem::path& spritesDir, const std::filesystem::path& outDir);

} // namespace artcheck
