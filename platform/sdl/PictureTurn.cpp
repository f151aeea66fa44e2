/*
 * Draws a turned picture by walking the screen's pixels instead of the texels, so no pixel of the
 * area is left unwritten. Each pixel centre is mapped back into the picture through the inverse
 * transform, in 16.16 fixed point, and takes the texel it falls in. For each row, Span estimates
 * which columns land inside the picture, exact integer tests settle the ends, and the rest is
 * cleared. Texels pass through Straighten on the way out.
 */
#include "platform/sdl/PictureTurn.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Engine {
namespace {
constexpr int FRACTION_BITS = 16;
constexpr double ONE = 1 << FRACTION_BITS;

// 255 * 2^16 / alpha: straightens a premultiplied channel with one multiply.
constexpr std::array<Uint32, 256> STRAIGHTEN = [] {
    // Entry 0 stays zero, as there is no division by it; Straighten returns before looking it up.
    std::array<Uint32, 256> table{};
    for (Uint32 alpha = 1; alpha < 256; ++alpha) table[alpha] = (255u << 16) / alpha;
    return table;
}();

Uint32 Straighten(Uint32 premultiplied) {
    const Uint32 alpha = premultiplied >> 24;
    if (alpha == 0) return 0;
    if (alpha == 255) return premultiplied;
    const Uint32 scale = STRAIGHTEN[alpha];
    auto channel = [&](int shift) {
        // With alpha 128 the scale is 130560, so a channel of 64 gives (64 * 130560 + 32768) >> 16
        // = 128. Even 255 times the largest scale, at alpha 1, fits in 32 bits.
        const Uint32 value = (((premultiplied >> shift) & 0xff) * scale + (1u << 15)) >> 16;
        // A channel larger than its alpha would come out above 255 and spill into its neighbour.
        return std::min(value, 255u) << shift;
    };
    return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

// Narrows [begin, end) to about the columns where start + step * column is in [0, limit).
void Span(std::int64_t start, std::int64_t step, std::int64_t limit, int& begin, int& end) {
    // The coordinate is the same along the whole row, so the row is either left alone or emptied.
    if (step == 0) {
        if (start < 0 || start >= limit) end = begin;
        return;
    }
    const double first = -double(start) / double(step), last = double(limit - start) / double(step);
    // A negative step swaps the two crossings, hence min and max; clamping comes before the
    // conversion to int, which huge quotients would overflow.
    const double low = std::clamp(std::ceil(std::min(first, last)), 0.0, double(end));
    const double high = std::clamp(std::ceil(std::max(first, last)), 0.0, double(end));
    begin = std::max(begin, int(low));
    end = std::max(begin, std::min(end, int(high)));
}
} // namespace

void TurnPicture(TexelView picture, const Affine2& screenFromPicture, const SDL_Rect& area, Uint32* out, int pitch) {
    const Affine2 toPicture = screenFromPicture.Inverse();
    // Positions in texels, fixed point, stepped along each row.
    const std::int64_t limitX = std::int64_t{picture.Width} << FRACTION_BITS;
    const std::int64_t limitY = std::int64_t{picture.Height} << FRACTION_BITS;
    const std::int64_t stepX = std::llround(double(toPicture.a) * ONE), stepY = std::llround(double(toPicture.b) * ONE);
    for (int row = 0; row < area.h; ++row) {
        Uint32* target = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(out) + static_cast<ptrdiff_t>(row) * pitch);
        // The start is worked out afresh for each row, so rounding in the steps adds up only along
        // one row.
        const Vector2 start = toPicture.Apply({float(area.x) + 0.5f, float(area.y + row) + 0.5f});
        const std::int64_t startX = std::llround(double(start.x) * ONE), startY = std::llround(double(start.y) * ONE);
        auto inside = [&](int column) {
            const std::int64_t x = startX + stepX * column, y = startY + stepY * column;
            return x >= 0 && x < limitX && y >= 0 && y < limitY;
        };
        // The columns inside are one run (both coordinates move linearly): estimated to a column,
        // widened past the error, then trimmed exactly.
        int begin = 0, end = area.w;
        Span(startX, stepX, limitX, begin, end);
        Span(startY, stepY, limitY, begin, end);
        begin = std::max(0, begin - 2), end = std::min(area.w, end + 2);
        while (begin < end && !inside(begin)) ++begin;
        while (end > begin && !inside(end - 1)) --end;
        std::fill(target, target + begin, 0u);
        std::int64_t x = startX + stepX * begin, y = startY + stepY * begin;
        for (int column = begin; column < end; ++column, x += stepX, y += stepY)
            target[column] = Straighten(picture.Texels[(y >> FRACTION_BITS) * picture.Width + (x >> FRACTION_BITS)]);
        std::fill(target + end, target + area.w, 0u);
    }
}

} // namespace Engine
