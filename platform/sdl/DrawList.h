#pragma once
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace Engine {

// One frame's drawing as a list of SDL calls, recorded before any is made: two frames' lists can
// then be compared, to tell whether the picture changed and how much of it is as before.
class DrawList {
public:
    void Reset() { _commands.clear(), _vertices.clear(), _indices.clear(); }
    std::size_t Size() const { return _commands.size(); }

    // A rectangle set to one colour, every channel replaced (no blending).
    void AddFill(const SDL_Rect& rect, SDL_Color color);
    // Triangles, textured or not, with the texture's blend mode of the moment.
    void AddGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

    // Drops a leading fill when the command after it paints every pixel of `output` opaquely.
    void DropFillUnderOpaqueCover(SDL_Point output);
    // Pixels where this list and `other` may draw differently: the bounds of every command
    // between their longest common start and their longest common end. Empty when they are the same.
    SDL_Rect Difference(const DrawList& other) const;
    // Makes commands [begin, end) on `renderer`.
    void Replay(SDL_Renderer* renderer, std::size_t begin, std::size_t end) const;
    // Square pixels drawn with blending, overlaps counted twice.
    double BlendedArea() const;

private:
    struct Command {
        SDL_Texture* Texture = nullptr; // geometry only; null draws vertex colours
        SDL_BlendMode Blend = SDL_BLENDMODE_BLEND;
        bool IsFill = false;
        SDL_Rect Rect{};
        SDL_Color Color{};
        std::size_t FirstVertex = 0, VertexCount = 0, FirstIndex = 0, IndexCount = 0;
    };
    bool Same(const Command& mine, const DrawList& other, const Command& theirs) const;
    bool CoversOpaquely(const Command& command, SDL_Point output) const;
    // Whole pixels the command may touch.
    SDL_Rect Bounds(const Command& command) const;
    // The union of the bounds of commands [begin, end) with `rect`.
    SDL_Rect AddBounds(SDL_Rect rect, std::size_t begin, std::size_t end) const;

    std::vector<Command> _commands;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

} // namespace Engine
