/*
 * Serialises a mono signal as a RIFF/WAVE stream, front to back without seeking: the 44-byte
 * header's sizes are worked out from the sample count before any sample is written.
 */
#include "tools/sfxgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sfx {
namespace {

// Shifting emits the low byte first whatever the host's byte order: 0x0102 in 2 bytes becomes 02
// 01.
void PutLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

bool WriteWav(const std::filesystem::path& path, const Signal& signal) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(signal.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size omits its own tag and size field: 44 - 8 = 36.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4); // fmt chunk size
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, SAMPLE_RATE, 4);
    PutLe(out, SAMPLE_RATE * 2, 4); // byte rate
    PutLe(out, 2, 2);               // block align
    PutLe(out, 16, 2);              // bits per sample
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (float s : signal) {
        // Clamping keeps louder samples from wrapping in the int16_t cast; 1.0 gives 32767 and
        // -1.0 gives -32767.
        const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLe(out, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF, 2);
    }
    return static_cast<bool>(out);
}

} // namespace sfx
