#pragma once
#include <memory>
#include <string>

namespace Engine {

struct AudioClip {
    std::string Path;     // resource path without extension
    std::string FilePath; // the file on disk
    float Length = 0;     // seconds
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Engine
