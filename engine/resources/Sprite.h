#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace Engine {

// A picture loaded by resource path. The renderer rasterises it at the size it is drawn, so
// vector art stays sharp; NativeSize is its authored size in canvas units.
struct Sprite {
    std::string Path;     // resource path without extension, e.g. "Sprites/ui/panel"
    std::string FilePath; // the file on disk
    Vector2 NativeSize;
    bool IsVector = false;
};
using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace Engine
