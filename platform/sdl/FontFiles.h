#pragma once
#include <optional>
#include <string>

namespace Engine {

// The DejaVu Sans file to draw text with: next to the executable, in the resources, then in the
// usual system font folders. Nothing when none is installed.
std::optional<std::string> FindFontFile(bool bold);

} // namespace Engine
