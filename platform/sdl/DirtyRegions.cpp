#include "platform/sdl/DirtyRegions.h"

#include <cstdint>

namespace Engine {

namespace {

// What drawing one more region costs besides its pixels (each command touching it is set up
// again), as pixels.
constexpr int64_t REGION_COST = 64 * 64;

int64_t Area(const SDL_Rect& rect) { return int64_t{rect.w} * rect.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

// Pixels drawn more by drawing a and b as one.
int64_t MergeCost(const SDL_Rect& a, const SDL_Rect& b) { return Area(Union(a, b)) - Area(a) - Area(b); }

} // namespace

void AddRegion(std::vector<SDL_Rect>& regions, SDL_Rect rect, std::size_t most) {
    if (SDL_RectEmpty(&rect)) return;
    for (;;) {
        std::size_t merge = regions.size();
        for (std::size_t i = 0; i < regions.size() && merge == regions.size(); ++i) {
            if (SDL_HasIntersection(&regions[i], &rect) || MergeCost(regions[i], rect) <= REGION_COST) merge = i;
        }
        if (merge == regions.size()) {
            if (regions.size() < most) {
                regions.push_back(rect);
                return;
            }
            merge = 0;
            for (std::size_t i = 1; i < regions.size(); ++i) {
                if (MergeCost(regions[i], rect) < MergeCost(regions[merge], rect)) merge = i;
            }
        }
        // The union may now overlap others, so it goes round again.
        rect = Union(regions[merge], rect);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(merge));
    }
}

} // namespace Engine
