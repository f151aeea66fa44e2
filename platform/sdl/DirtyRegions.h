#pragma once
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace Engine {

// Adds `rect` to `regions`, a set of at most `most` disjoint rectangles covering everything
// added so far: it takes in every region it overlaps or that costs no more drawn together than
// apart, and when the set is full, the one that adds the least area.
void AddRegion(std::vector<SDL_Rect>& regions, SDL_Rect rect, std::size_t most);

} // namespace Engine
