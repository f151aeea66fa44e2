#pragma once

#include <filesystem>

#include "tools/sfxgen/Dsp.h"

namespace sfx {

// Writes 16-bit mono PCM at SAMPLE_RATE; false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Signal& signal);

} // namespace sfx
