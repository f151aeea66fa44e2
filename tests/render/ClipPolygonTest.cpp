/*
 * Tests the polygon clipping used for drawing on small shapes whose results can be worked out by
 * hand. ClipConvex cuts its first argument in place against a convex clip and uses the third as
 * working space. The tests check the remaining area, the values carried by new corners, and the
 * cases that leave nothing.
 */
#include <gtest/gtest.h>

#include "platform/sdl/ClipPolygon.h"

using Engine::Polygon;

namespace {
SDL_Vertex V(float x, float y, float u = 0, float v = 0, Uint8 grey = 0) { return {{x, y}, {grey, grey, grey, 255}, {u, v}}; }

// A 100 x 100 square at the origin whose texture coordinates and colour run with x.
Polygon Square() {
    return {V(0, 0, 0, 0, 0), V(100, 0, 1, 0, 200), V(100, 100, 1, 1, 200), V(0, 100, 0, 1, 0)};
}

// SignedArea2 gives twice the area with a sign that depends on the winding, hence the absolute
// value and the halving.
float Area(const Polygon& p) { return std::fabs(Engine::SignedArea2(p)) / 2; }
} // namespace

TEST(ClipConvex, KeepsTheOverlapWhateverTheClipWinding) {
    // The overlap with the square runs from x 50 to 100 and y 0 to 50, so its area is 2500 for
    // either corner order.
    Polygon clockwise{V(50, -10), V(110, -10), V(110, 50), V(50, 50)};
    Polygon counter(clockwise.rbegin(), clockwise.rend());
    for (const Polygon& clip : {clockwise, counter}) {
        Polygon subject = Square(), scratch;
        Engine::ClipConvex(subject, clip, scratch);
        EXPECT_NEAR(Area(subject), 50 * 50, 1e-2);
        for (const SDL_Vertex& v : subject) {
            EXPECT_GE(v.position.x, 50 - 1e-3);
            EXPECT_LE(v.position.y, 50 + 1e-3);
        }
    }
}

TEST(ClipConvex, CutCornersCarryInterpolatedTextureAndColour) {
    Polygon subject = Square(), scratch;
    // Large enough that only its left edge at x = 25 crosses the square. The new corners there
    // should have u = 0.25 and grey 50, a quarter of the way from 0 to 200.
    Polygon halfPlane{V(25, -1000), V(1000, -1000), V(1000, 1000), V(25, 1000)};
    Engine::ClipConvex(subject, halfPlane, scratch);
    ASSERT_EQ(subject.size(), 4u);
    for (const SDL_Vertex& v : subject) {
        EXPECT_NEAR(v.tex_coord.x, v.position.x / 100, 1e-5) << "u follows x";
        EXPECT_NEAR(v.tex_coord.y, v.position.y / 100, 1e-5) << "v follows y";
        EXPECT_NEAR(v.color.r, 2 * v.position.x, 1) << "colour follows x";
    }
}

TEST(ClipConvex, DisjointOrDegenerateClipLeavesNothing) {
    Polygon far{V(200, 200), V(300, 200), V(300, 300)};
    Polygon line{V(0, 0), V(50, 50), V(100, 100)};
    // An empty clip counts as an empty area, not as a lack of clipping.
    for (const Polygon& clip : {far, line, Polygon{}}) {
        Polygon subject = Square(), scratch;
        Engine::ClipConvex(subject, clip, scratch);
        EXPECT_TRUE(subject.empty());
    }
}

TEST(ClipConvex, ConvexityAndCornerCleanUp) {
    EXPECT_TRUE(Engine::IsConvex(Square()));
    // The corner at (50, 20) points inwards; the next shape has too few corners to enclose
    // anything.
    EXPECT_FALSE(Engine::IsConvex({V(0, 0), V(100, 0), V(50, 20), V(100, 100), V(0, 100)}));
    EXPECT_FALSE(Engine::IsConvex({V(0, 0), V(1, 1)}));

    // Clipping a square by a bigger square along a shared edge leaves repeats and straight runs.
    Polygon messy{V(0, 0), V(0, 0), V(50, 0), V(100, 0), V(100, 100), V(0, 100), V(0, 50)};
    // Drops the second (0, 0) and the points (50, 0) and (0, 50), which lie on straight edges, so
    // 7 corners become 4 and the area stays the same.
    Engine::RemoveRedundantCorners(messy);
    EXPECT_EQ(messy.size(), 4u);
    EXPECT_NEAR(Area(messy), 100 * 100, 1e-2);
}
