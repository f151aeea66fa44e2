#pragma once

#include <filesystem>

namespace artcheck {

// Lays the interface sprites out together over theme 0 (buttons with their icons, the panel with
// switches, the ribbon, coin and ad badge) into ui_sheet.png, to judge them as one family.
bool WriteUiPreview(const std::filesystem::path& spritesDir, const std::filesystem::path& outDir);

} // namespace artcheck
