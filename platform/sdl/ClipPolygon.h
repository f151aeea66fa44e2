#pragma once
#include <SDL.h>

#include <vector>

namespace Engine {

// Convex polygons in screen pixels. Vertices carry texture coordinates and colours so that a clipped
// quad still samples its texture exactly where the unclipped one would.
using Polygon = std::vector<SDL_Vertex>;

// Twice the signed area; positive when the vertices run clockwise on screen (y down).
float SignedArea2(const Polygon& polygon);

// Keeps the part of `subject` inside the convex `clip` (any winding; a degenerate clip keeps
// nothing). Sutherland-Hodgman; `scratch` is reused between calls to avoid allocations.
void ClipConvex(Polygon& subject, const Polygon& clip, Polygon& scratch);

// True for a convex polygon of at least three corners (collinear runs allowed).
bool IsConvex(const Polygon& polygon);

// Drops repeated and collinear corners that clipping leaves behind, so an upright rectangle
// comes out with four corners again. Exact: the dropped corners lie on straight edges.
void RemoveRedundantCorners(Polygon& polygon);

} // namespace Engine
