/*
 * Records drawing as an ordered list of fills, triangles and texture copies that can be replayed
 * in full or only inside some regions. Geometry goes into vertex and index arrays shared by the
 * whole list, and each command keeps its range in them. Difference compares two lists command by
 * command and collects the screen rectangles that changed, which ReplayWithin then redraws.
 * Command order is drawing order, so both comparison and replay depend on it.
 */
#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/DirtyRegions.h"

namespace Engine {

namespace {
bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// An upright textured quad that SDL's software renderer copies texel for pixel, as it works it out
// (texel and pixel rectangles truncated to whole numbers, then compared).
bool IsUnscaledCopy(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
    if (vertices.size() != 4) return false;
    const SDL_Vertex* topLeft = &vertices[0];
    const SDL_Vertex* bottomRight = &vertices[0];
    // Finds the two opposite corners whatever order the vertices come in.
    for (const SDL_Vertex& v : vertices) {
        if (v.position.x <= topLeft->position.x && v.position.y <= topLeft->position.y) topLeft = &v;
        if (v.position.x >= bottomRight->position.x && v.position.y >= bottomRight->position.y) bottomRight = &v;
    }
    // In an upright rectangle each corner shares its x and its y with one of those two; a rotated
    // or skewed quad fails here.
    for (const SDL_Vertex& v : vertices) {
        const bool onX = v.position.x == topLeft->position.x || v.position.x == bottomRight->position.x;
        const bool onY = v.position.y == topLeft->position.y || v.position.y == bottomRight->position.y;
        if (!onX || !onY) return false;
    }
    int width = 0, height = 0;
    // A failed query counts as resampled, the cautious answer: it can only enlarge what is
    // redrawn.
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
    // On a texture 64 wide, coordinates 0.25 to 0.75 give texelLeft 16 and 32 texels, which
    // matches a quad 32 pixels wide but not one of 33.
    const int texelLeft = int(topLeft->tex_coord.x * float(width)), texelTop = int(topLeft->tex_coord.y * float(height));
    const int texels = int(bottomRight->tex_coord.x * float(width) - float(texelLeft));
    const int rows = int(bottomRight->tex_coord.y * float(height) - float(texelTop));
    return texels == int(bottomRight->position.x - topLeft->position.x) && rows == int(bottomRight->position.y - topLeft->position.y);
}
} // namespace

void DrawList::AddFill(const SDL_Rect& rect, SDL_Color color) {
    Command command;
    command.What = Kind::Fill;
    command.Blend = SDL_BLENDMODE_NONE;
    command.Rect = rect;
    command.Color = color;
    _commands.push_back(command);
}

// The texture is kept as a plain pointer, so it must outlive the list's last replay. Null means
// plain coloured triangles.
void DrawList::AddGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    Command command;
    command.Texture = texture;
    if (texture) {
        // The blend mode is stored with the command, so changing it on the texture later does not
        // alter what a replay draws.
        SDL_GetTextureBlendMode(texture, &command.Blend);
        command.Resamples = !IsUnscaledCopy(texture, vertices);
    } else if (std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; })) {
        command.Blend = SDL_BLENDMODE_NONE; // the same pixels, without a blended pass in software
    }
    // Taken before the insert, so the old array size is where this command's part starts. The
    // indices are stored as given, counted from the command's own first vertex, which lets equal
    // commands match wherever they sit in their lists.
    command.FirstVertex = _vertices.size();
    command.VertexCount = vertices.size();
    command.FirstIndex = _indices.size();
    command.IndexCount = indices.size();
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.insert(_indices.end(), indices.begin(), indices.end());
    _commands.push_back(command);
}

// The area's size also serves as the source size, so a copy is not scaled. The version tells apart
// two states of one texture: the pointer alone would look unchanged after its pixels were redrawn.
void DrawList::AddCopy(SDL_Texture* texture, SDL_Point from, const SDL_Rect& area, std::uint64_t version) {
    Command command;
    command.What = Kind::Copy;
    command.Texture = texture;
    command.From = from;
    command.Rect = area;
    command.Version = version;
    _commands.push_back(command);
}

bool DrawList::CoversOpaquely(const Command& command, SDL_Point output) const {
    if (command.What == Kind::Copy) return false; // blended
    if (command.What == Kind::Fill) {
        return command.Rect.x <= 0 && command.Rect.y <= 0 && command.Rect.x + command.Rect.w >= output.x &&
               command.Rect.y + command.Rect.h >= output.y;
    }
    // An opaque picture copied as an upright rectangle over the whole output.
    if (!command.Texture || command.Blend != SDL_BLENDMODE_NONE || command.VertexCount != 4) return false;
    const SDL_Vertex* v = &_vertices[command.FirstVertex];
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].position.x), maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y), maxY = std::max(maxY, v[i].position.y);
    }
    // Each corner must lie on an extreme in both directions, or the quad does not fill its
    // bounding box. Each must also be white and opaque, since vertex colours multiply the picture.
    for (int i = 0; i < 4; ++i) {
        if ((v[i].position.x != minX && v[i].position.x != maxX) || (v[i].position.y != minY && v[i].position.y != maxY))
            return false;
        if (v[i].color.r != 255 || v[i].color.g != 255 || v[i].color.b != 255 || v[i].color.a != 255) return false;
    }
    return minX <= 0 && minY <= 0 && maxX >= float(output.x) && maxY >= float(output.y);
}

// Saves painting the whole output twice. A fill owns no vertices or indices, so removing it leaves
// the other commands' ranges valid. Only the command directly after the fill is considered.
void DrawList::DropFillUnderOpaqueCover(SDL_Point output) {
    if (_commands.size() < 2 || _commands[0].What != Kind::Fill || !CoversOpaquely(_commands[1], output)) return;
    _commands.erase(_commands.begin());
}

// Decides whether two commands draw the same thing, each with its data in its own list. Only
// copies carry a version; geometry counts as equal when texture pointer, blend mode, vertices and
// indices match.
bool DrawList::Same(const Command& mine, const DrawList& other, const Command& theirs) const {
    if (mine.What != theirs.What || mine.Blend != theirs.Blend) return false;
    if (mine.What == Kind::Fill) return SDL_RectEquals(&mine.Rect, &theirs.Rect) && SameColor(mine.Color, theirs.Color);
    if (mine.What == Kind::Copy)
        return mine.Texture == theirs.Texture && mine.Version == theirs.Version && mine.From.x == theirs.From.x &&
               mine.From.y == theirs.From.y && SDL_RectEquals(&mine.Rect, &theirs.Rect);
    // The counts come first so that memcmp reads the same length on both sides. Comparing bytes
    // treats 0.0 and -0.0 as different, which at worst redraws more than needed.
    return mine.Texture == theirs.Texture && mine.VertexCount == theirs.VertexCount &&
           mine.IndexCount == theirs.IndexCount &&
           std::memcmp(&_vertices[mine.FirstVertex], &other._vertices[theirs.FirstVertex],
                       mine.VertexCount * sizeof(SDL_Vertex)) == 0 &&
           std::memcmp(&_indices[mine.FirstIndex], &other._indices[theirs.FirstIndex], mine.IndexCount * sizeof(int)) == 0;
}

SDL_Rect DrawList::Bounds(const Command& command) const {
    if (command.What != Kind::Geometry) return command.Rect;
    // An empty rectangle intersects nothing, so the command is skipped in regional replay, and no
    // vertex is read.
    if (command.VertexCount == 0) return {0, 0, 0, 0};
    const SDL_Vertex* v = &_vertices[command.FirstVertex];
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (std::size_t i = 1; i < command.VertexCount; ++i) {
        minX = std::min(minX, v[i].position.x), maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y), maxY = std::max(maxY, v[i].position.y);
    }
    // A pixel of margin: the rasteriser may round an edge outwards.
    const int left = int(std::floor(minX)) - 1, top = int(std::floor(minY)) - 1;
    // An extent of 10.2 to 20.5 gives left 9 and width 13, so it covers pixels 9 up to, but not
    // including, 22.
    return {left, top, int(std::ceil(maxX)) + 1 - left, int(std::ceil(maxY)) + 1 - top};
}

// Takes commands from begin up to, but not including, end. Bounds are cut to the screen first, so
// anything wholly outside it adds no region.
void DrawList::AddBounds(std::vector<SDL_Rect>& regions, std::size_t begin, std::size_t end, SDL_Point output) const {
    const SDL_Rect screen{0, 0, output.x, output.y};
    for (std::size_t i = begin; i < end; ++i) {
        const SDL_Rect bounds = Bounds(_commands[i]);
        SDL_Rect visible;
        if (SDL_IntersectRect(&bounds, &screen, &visible)) AddRegion(regions, visible, MAX_REGIONS);
    }
}

// Skips the commands the two lists share at the start and at the end, then collects the bounds of
// what is left. For A B C D against A B X C D, two match at each end and only X is redrawn.
void DrawList::Difference(const DrawList& other, SDL_Point output, std::vector<SDL_Rect>& regions) const {
    regions.clear();
    const std::size_t mine = _commands.size(), theirs = other._commands.size();
    std::size_t start = 0;
    while (start < std::min(mine, theirs) && Same(_commands[start], other, other._commands[start])) ++start;
    std::size_t end = 0;
    // Counting start and end together keeps a command from being matched twice: for A A against A,
    // start takes the only pair and the second A still counts as changed.
    while (start + end < std::min(mine, theirs) &&
           Same(_commands[mine - 1 - end], other, other._commands[theirs - 1 - end]))
        ++end;
    if (mine == theirs) {
        // With equal counts the middle is compared in pairs, so two separate changes do not pull
        // in the unchanged commands between them. Both lists add their bounds, because a moved
        // picture changes the place it left as well as the one it reached.
        for (std::size_t i = start; i < mine - end; ++i) {
            if (Same(_commands[i], other, other._commands[i])) continue;
            AddBounds(regions, i, i + 1, output);
            other.AddBounds(regions, i, i + 1, output);
        }
    } else {
        // With different counts there is no pairing to rely on, so the whole middle of both lists
        // is taken.
        AddBounds(regions, start, mine - end, output);
        other.AddBounds(regions, start, theirs - end, output);
    }
    // Looks only at this list's pictures, so call Difference on the list that will be replayed and
    // pass the earlier one as other.
    TakeInCutPictures(regions, output);
}

// Grows the regions until none cuts through a resampled picture, since a picture drawn in part may
// pick other texels than one drawn whole and leave a visible seam.
void DrawList::TakeInCutPictures(std::vector<SDL_Rect>& regions, SDL_Point output) const {
    const SDL_Rect screen{0, 0, output.x, output.y};
    // Regions only grow, so this ends.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Command& command : _commands) {
            if (!command.Resamples) continue;
            const SDL_Rect bounds = Bounds(command);
            SDL_Rect visible;
            // A picture that fills the screen is left out; otherwise the smallest change over a
            // scaled background would redraw everything.
            if (!SDL_IntersectRect(&bounds, &screen, &visible) || SDL_RectEquals(&visible, &screen)) continue;
            for (const SDL_Rect& region : regions) {
                SDL_Rect inside;
                // True when the region touches the picture without containing it. A picture at 0,0
                // of 100x100 and a region at 80,80 of 50x50 share 20x20, so the region grows to
                // 130x130.
                if (SDL_IntersectRect(&visible, &region, &inside) && !SDL_RectEquals(&inside, &visible)) {
                    AddRegion(regions, visible, MAX_REGIONS);
                    grew = true;
                    // AddRegion has just changed the vector this loop walks, so its iterators are
                    // no longer valid. The outer loop goes round again because the grown region
                    // may now cut a picture already checked.
                    break;
                }
            }
        }
    }
}

bool DrawList::SameAs(const DrawList& other) const {
    if (_commands.size() != other._commands.size()) return false;
    for (std::size_t i = 0; i < _commands.size(); ++i)
        if (!Same(_commands[i], other, other._commands[i])) return false;
    return true;
}

// Geometry brings its pixel of margin along, and nothing is cut to a screen, so the result can
// reach past the output. An empty list gives an empty rectangle.
SDL_Rect DrawList::Bounds() const {
    SDL_Rect all{0, 0, 0, 0};
    for (const Command& command : _commands) {
        const SDL_Rect bounds = Bounds(command);
        SDL_UnionRect(&all, &bounds, &all); // an empty side leaves the other
    }
    return all;
}

void DrawList::Translate(int dx, int dy) {
    for (SDL_Vertex& v : _vertices) v.position.x += float(dx), v.position.y += float(dy);
    // Geometry ignores Rect, so shifting it there has no effect. From stays as it is, being a
    // place in the texture and not on the screen.
    for (Command& command : _commands) command.Rect.x += dx, command.Rect.y += dy;
}

bool DrawList::HasTexture() const {
    return std::any_of(_commands.begin(), _commands.end(), [](const Command& command) { return command.Texture != nullptr; });
}

// Replays the commands in their order for each region, with the clip keeping pixels outside it
// untouched. Disjoint regions, as AddRegion keeps them, make sure that no pixel is blended for two
// of them.
void DrawList::ReplayWithin(SDL_Renderer* renderer, const std::vector<SDL_Rect>& regions) const {
    for (const SDL_Rect& region : regions) {
        SDL_RenderSetClipRect(renderer, &region);
        for (std::size_t i = 0; i < _commands.size(); ++i) {
            const SDL_Rect bounds = Bounds(_commands[i]);
            if (SDL_HasIntersection(&bounds, &region)) Make(renderer, _commands[i]);
        }
    }
    // Lifts the clip, or later drawing would stay confined to the last region.
    SDL_RenderSetClipRect(renderer, nullptr);
}

// The range excludes end, which must not exceed the number of commands.
void DrawList::Replay(SDL_Renderer* renderer, std::size_t begin, std::size_t end) const {
    for (std::size_t i = begin; i < end; ++i) Make(renderer, _commands[i]);
}

void DrawList::Make(SDL_Renderer* renderer, const Command& command) const {
    if (command.What == Kind::Copy) {
        const SDL_Rect source{command.From.x, command.From.y, command.Rect.w, command.Rect.h};
        // The mode belongs to the texture and may have changed since recording or in an earlier
        // command, so it is set before each draw.
        SDL_SetTextureBlendMode(command.Texture, command.Blend);
        SDL_RenderCopy(renderer, command.Texture, &source, &command.Rect);
        return;
    }
    if (command.What == Kind::Fill) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, command.Color.r, command.Color.g, command.Color.b, command.Color.a);
        SDL_RenderFillRect(renderer, &command.Rect);
        return;
    }
    if (command.Texture) SDL_SetTextureBlendMode(command.Texture, command.Blend);
    else SDL_SetRenderDrawBlendMode(renderer, command.Blend);
    // The pointers start at the command's own ranges, which is what its indices count from.
    SDL_RenderGeometry(renderer, command.Texture, &_vertices[command.FirstVertex], int(command.VertexCount),
                       &_indices[command.FirstIndex], int(command.IndexCount));
}

// Measures blending work in pixels. Overlapping commands count each time and parts off the screen
// count too, while opaque commands are left out.
double DrawList::BlendedArea() const {
    double area = 0;
    for (const Command& command : _commands) {
        if (command.What == Kind::Fill || command.Blend == SDL_BLENDMODE_NONE) continue;
        if (command.What == Kind::Copy) {
            area += double(command.Rect.w) * command.Rect.h;
            continue;
        }
        // Writing i + 2 on the left avoids an unsigned subtraction that would wrap for fewer than
        // two indices, and ignores an incomplete last triangle.
        for (std::size_t i = 0; i + 2 < command.IndexCount; i += 3) {
            const int* index = &_indices[command.FirstIndex + i];
            const SDL_FPoint a = _vertices[command.FirstVertex + index[0]].position;
            const SDL_FPoint b = _vertices[command.FirstVertex + index[1]].position;
            const SDL_FPoint c = _vertices[command.FirstVertex + index[2]].position;
            // Half the cross product of two sides, made positive so that winding does not matter.
            // A 10 by 20 quad adds 100 for each of its two triangles.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
    }
    return area;
}

} // namespace Engine
