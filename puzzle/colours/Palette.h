#pragma once
#include <array>

// The layer colours by colour id, as "#rrggbb". The board, the victory confetti and the shop's
// tiles all draw with them.
namespace Palette {
inline constexpr std::array<const char*, 12> COLOURS{"#7989c3", "#5dbfe3", "#4dd5ae", "#99dd55", "#59cb86", "#ef9549",
                                                     "#e76a82", "#db6455", "#ffc73c", "#5e82d4", "#4c7985", "#40a988"};
} // namespace Palette
