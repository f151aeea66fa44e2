#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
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
    // Triangles, textured or not, with the texture's blend mode of the moment; untextured ones
    // blend unless every vertex is opaque.
    void AddGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    // `area.w` x `area.h` texels of the texture from `from` copied unscaled to `area`, blended.
    // The texture's pixels are made later, so `version` tells them apart: copies of the same
    // texture and version are the same.
    void AddCopy(SDL_Texture* texture, SDL_Point from, const SDL_Rect& area, std::uint64_t version);

    // Drops a leading fill when the command after it paints every pixel of `output` opaquely.
    void DropFillUnderOpaqueCover(SDL_Point output);
    // At most MAX_REGIONS disjoint rectangles of `output` covering every pixel where this list and
    // `other` may draw differently; none when they are the same. Between their longest common
    // start and end, commands at the same place that are the same are left out when both lists
    // have as many there: a pixel that none of the others touch sees the same calls in the same
    // order.
    void Difference(const DrawList& other, SDL_Point output, std::vector<SDL_Rect>& regions) const;
    // True when both lists make the same calls.
    bool SameAs(const DrawList& other) const;
    // Makes commands [begin, end) on `renderer`.
    void Replay(SDL_Renderer* renderer, std::size_t begin, std::size_t end) const;
    // Makes the commands inside each region, clipped to it. Requires a first command that paints
    // every pixel without blending, so each region comes out as a whole replay would make it.
    void ReplayWithin(SDL_Renderer* renderer, const std::vector<SDL_Rect>& regions) const;

    // Whole pixels any command may touch; empty for an empty list.
    SDL_Rect Bounds() const;
    // Moves every command by whole pixels, so upright pictures stay on whole pixels.
    void Translate(int dx, int dy);
    bool HasTexture() const; // some command samples a texture

    static constexpr std::size_t MAX_REGIONS = 8;
    // Square pixels drawn with blending, overlaps counted twice.
    double BlendedArea() const;

private:
    enum class Kind : std::uint8_t {
        Fill,
        Geometry,
        Copy,
    };
    struct Command {
        Kind What = Kind::Geometry;
        SDL_Texture* Texture = nullptr; // geometry and copies; geometry without draws vertex colours
        SDL_BlendMode Blend = SDL_BLENDMODE_BLEND;
        SDL_Rect Rect{};           // a fill's or a copy's
        SDL_Point From{};          // a copy's first texel
        SDL_Color Color{};         // a fill's
        std::uint64_t Version = 0; // a copy's
        bool Resamples = false;    // scaled texels: clipped, they may come out a pixel apart
        std::size_t FirstVertex = 0, VertexCount = 0, FirstIndex = 0, IndexCount = 0;
    };
    bool Same(const Command& mine, const DrawList& other, const Command& theirs) const;
    bool CoversOpaquely(const Command& command, SDL_Point output) const;
    // Whole pixels the command may touch.
    SDL_Rect Bounds(const Command& command) const;
    void Make(SDL_Renderer* renderer, const Command& command) const;
    // Grows the regions until none cuts through a command that resamples, short of the whole
    // output: a scaled picture copied clipped may be sampled a pixel apart from one copied whole.
    // Those over the whole output stay cut, as the one changed rectangle always cut them.
    void TakeInCutPictures(std::vector<SDL_Rect>& regions, SDL_Point output) const;
    // Adds the bounds of commands [begin, end) within `output` to the regions.
    void AddBounds(std::vector<SDL_Rect>& regions, std::size_t begin, std::size_t end, SDL_Point output) const;

    std::vector<Command> _commands;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

} // namespace Engine
