/*
 * Clips convex polygons against each other and tidies the result. ClipConvex cuts the subject by
 * one clip edge after another, interpolating texture coordinates and colours at each cut, and
 * RemoveRedundantCorners can then drop the surplus corners this leaves. The cross product decides
 * sides and turns throughout, and small tolerances absorb float error.
 */
#include "platform/sdl/ClipPolygon.h"

#include <cmath>

namespace Engine {
namespace {
constexpr float DEGENERATE_AREA = 1e-6f;
constexpr float SAME_POINT = 1e-3f; // pixels
constexpr float COLLINEAR = 1e-3f;  // pixels of distance from the neighbours' line

// The bytes are promoted to int, so a falling channel works too: 200 to 100 at 0.25 gives 175.
Uint8 LerpByte(Uint8 a, Uint8 b, float t) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); }

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    SDL_Vertex v;
    v.position = {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t};
    v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
    v.color = {LerpByte(a.color.r, b.color.r, t), LerpByte(a.color.g, b.color.g, t), LerpByte(a.color.b, b.color.b, t),
               LerpByte(a.color.a, b.color.a, t)};
    return v;
}

// Positive when b lies to the clockwise-on-screen side of o->a.
float Cross(SDL_FPoint o, SDL_FPoint a, SDL_FPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
} // namespace

// Sums the cross products of neighbouring corners, with the last joined to the first. The square
// (0,0), (1,0), (1,1), (0,1) gives 2, twice its area; an empty polygon gives 0.
float SignedArea2(const Polygon& polygon) {
    float area = 0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const SDL_FPoint& p = polygon[i].position;
        const SDL_FPoint& q = polygon[(i + 1) % n].position;
        area += p.x * q.y - q.x * p.y;
    }
    return area;
}

void ClipConvex(Polygon& subject, const Polygon& clip, Polygon& scratch) {
    float area = SignedArea2(clip);
    if (clip.size() < 3 || std::fabs(area) < DEGENERATE_AREA) {
        subject.clear();
        return;
    }
    // Flips the sign for a counter-clockwise clip, so that inside is at or above 0 for either
    // winding.
    float winding = area > 0 ? 1.0f : -1.0f;
    for (size_t e = 0, n = clip.size(); e < n && !subject.empty(); ++e) {
        SDL_FPoint a = clip[e].position, b = clip[(e + 1) % n].position;
        scratch.clear();
        for (size_t i = 0, m = subject.size(); i < m; ++i) {
            const SDL_Vertex& current = subject[i];
            const SDL_Vertex& next = subject[(i + 1) % m];
            float sc = winding * Cross(a, b, current.position);
            float sn = winding * Cross(a, b, next.position);
            if (sc >= 0) scratch.push_back(current);
            // The edge crosses the line, so the two distances have different signs and their
            // difference is not 0. With sc = 3 and sn = -1 the cut lies at 0.75. A corner exactly
            // on the line gives t = 0 and is added twice, which RemoveRedundantCorners cleans up.
            if ((sc >= 0) != (sn >= 0)) scratch.push_back(Lerp(current, next, sc / (sc - sn)));
        }
        // The result becomes the subject for the next edge, and both buffers keep their capacity.
        subject.swap(scratch);
    }
    if (subject.size() < 3) subject.clear();
}

// Convex means that the corners do not turn both ways. Turns within the tolerance count as
// straight, so corners all on one line pass as well.
bool IsConvex(const Polygon& polygon) {
    size_t n = polygon.size();
    if (n < 3) return false;
    bool positive = false, negative = false;
    for (size_t i = 0; i < n; ++i) {
        float turn = Cross(polygon[i].position, polygon[(i + 1) % n].position, polygon[(i + 2) % n].position);
        positive |= turn > DEGENERATE_AREA;
        negative |= turn < -DEGENERATE_AREA;
    }
    return !(positive && negative);
}

void RemoveRedundantCorners(Polygon& polygon) {
    // After an erase i stays put, because the next corner has moved into its place and has a new
    // neighbour. The loop ends below three corners, so a sliver can come out with two.
    for (size_t i = 0; polygon.size() >= 3 && i < polygon.size();) {
        size_t n = polygon.size();
        SDL_FPoint previous = polygon[(i + n - 1) % n].position, current = polygon[i].position, next = polygon[(i + 1) % n].position;
        float dx = next.x - previous.x, dy = next.y - previous.y;
        float span = std::sqrt(dx * dx + dy * dy);
        bool repeated = std::fabs(current.x - previous.x) < SAME_POINT && std::fabs(current.y - previous.y) < SAME_POINT;
        // The cross product is the distance from the line times span, so this compares distances
        // without dividing. If the neighbours coincide there is no line to measure from, hence the
        // test on span.
        bool collinear = span > SAME_POINT && std::fabs(Cross(previous, next, current)) < COLLINEAR * span;
        if (repeated || collinear) polygon.erase(polygon.begin() + static_cast<ptrdiff_t>(i));
        else ++i;
    }
}

} // namespace Engine
