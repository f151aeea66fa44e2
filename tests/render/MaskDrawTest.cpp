/*
 * Draws masked parents and samples single pixels to check what a Mask lets through: its clip
 * shape, its rectangle when it has no usable shape, the overlap of nested masks, and everything
 * once it is disabled. In the turned cases Build makes the tube and its liquid, and the test
 * adjusts them before calling Render. Probe points are in the tube's own units, so the same points
 * serve every turn.
 */
#include "engine/ui/Mask.h"
#include "RenderFixture.h"

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::Mask;
using Engine::Vector2;

namespace {
// Corners are fractions of the rectangle. On the 400 unit tube they are the middles of the sides,
// so a point is inside while |x| + |y| < 200: {-60, -100} gives 160 and is in, {150, 150} gives
// 300 and is out.
const std::vector<Vector2> DIAMOND{{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
}

// A 400 x 400 masked parent, turned by the parameter, holding an upright child that covers
// it: the "split" sprite, red above its centre and blue below, kept at world rotation 0 the
// way the pouring tube keeps its liquid level.
class MaskTest : public RenderTest, public ::testing::WithParamInterface<float> {
protected:
    void Build(std::vector<Vector2> clipShape) {
        MaskImage = AddImage("tube", nullptr, {40, -60}, {400, 400}, {0, 1, 0});
        Tube = &MaskImage->GetGameObject();
        Tube->Transform().LocalRotationZ = GetParam();
        TubeMask = Tube->AddComponent<Mask>();
        TubeMask->ClipShape = std::move(clipShape);
        Liquid = AddImage("liquid", Tube, {0, 0}, {900, 900}, Color::White(), "Sprites/split");
        // Has to follow the tube's turn above, because the world rotation of a child depends on
        // its parent's.
        Liquid->Transform().SetWorldRotationZ(0);
    }

    // What the upright child shows at a point of the parent (probes keep clear of its middle line).
    SDL_Color LiquidAt(Vector2 tubeLocal) const {
        // Compared in world space: the line between red and blue stays level while the tube turns,
        // so one tube point can be red at one turn and blue at another.
        Vector2 world = Tube->Transform().WorldMatrix().Apply(tubeLocal);
        return world.y > Liquid->Transform().WorldPosition().y ? RED : BLUE;
    }

    Image* MaskImage = nullptr;
    GameObject* Tube = nullptr;
    Mask* TubeMask = nullptr;
    Image* Liquid = nullptr;
};

TEST_P(MaskTest, ChildIsClippedToTheClipShape) {
    Build(DIAMOND);
    Render();
    for (Vector2 inside : {Vector2{0, 150}, Vector2{0, -150}, Vector2{60, 60}, Vector2{-60, -100}, Vector2{100, -40}})
        EXPECT_TRUE(Near(At(*Tube, inside), LiquidAt(inside))) << inside.x << "," << inside.y << " " << At(*Tube, inside);
    for (Vector2 outside : {Vector2{150, 150}, Vector2{-150, 150}, Vector2{150, -150}, Vector2{-150, -150}, Vector2{0, 260}})
        EXPECT_TRUE(IsBackground(At(*Tube, outside))) << outside.x << "," << outside.y << " " << At(*Tube, outside);
}

TEST_P(MaskTest, WithoutClipShapeTheRectangleClips) {
    Build({});
    Render();
    for (Vector2 inside : {Vector2{180, 180}, Vector2{-180, -180}, Vector2{-180, 180}})
        EXPECT_TRUE(Near(At(*Tube, inside), LiquidAt(inside))) << inside.x << "," << inside.y;
    for (Vector2 outside : {Vector2{220, 0}, Vector2{0, -220}, Vector2{-220, 220}})
        EXPECT_TRUE(IsBackground(At(*Tube, outside))) << outside.x << "," << outside.y;
}

TEST_P(MaskTest, MaskGraphicShowsOnlyWhenAsked) {
    Build(DIAMOND);
    // Small enough to leave {150, 150} bare, so that point can show only the tube's own green. {0,
    // 40} is within 50 units of the centre and stays covered at every turn.
    Liquid->Transform().SizeDelta = {100, 100};
    Render();
    EXPECT_TRUE(IsBackground(At(*Tube, {150, 150})));
    TubeMask->ShowMaskGraphic = true;
    Render();
    // This point is outside the diamond, so the mask's own graphic is not cut by its clip shape.
    EXPECT_TRUE(Near(At(*Tube, {150, 150}), GREEN));
    EXPECT_TRUE(Near(At(*Tube, {0, 40}), LiquidAt({0, 40})));
}

TEST_P(MaskTest, NestedMasksIntersect) {
    Build({});
    Liquid->SetEnabled(false);
    // The inner square spans 0 to 400 on both axes of the tube, its diamond centred on {200, 200}.
    // {150, 300} is 50 + 100 = 150 from that centre, inside the diamond, but beyond the tube's
    // edge at 200.
    GameObject* inner = Node("inner", Tube, {200, 200}, {400, 400});
    inner->AddComponent<Mask>()->ClipShape = DIAMOND;
    Image* drop = AddImage("drop", inner, {0, 0}, {900, 900}, {0, 0, 1});
    drop->Transform().SetWorldRotationZ(0);
    Render();
    EXPECT_TRUE(Near(At(*Tube, {150, 150}), BLUE)) << "in both";
    EXPECT_TRUE(IsBackground(At(*Tube, {150, 300}))) << "in the inner mask only";
    EXPECT_TRUE(IsBackground(At(*Tube, {-150, -150}))) << "in the outer mask only";
}

TEST_P(MaskTest, DisabledMaskDoesNotClip) {
    Build(DIAMOND);
    TubeMask->SetEnabled(false);
    Render();
    EXPECT_TRUE(Near(At(*Tube, {150, 150}), LiquidAt({150, 150})));
    EXPECT_TRUE(Near(At(*Tube, {0, 300}), LiquidAt({0, 300})));
}

INSTANTIATE_TEST_SUITE_P(TubeTurns, MaskTest, ::testing::Values(0.0f, 60.0f, -75.0f));

TEST_F(RenderTest, NonConvexClipShapeFallsBackToTheRectangleWithOneLine) {
    ExpectError("not a convex polygon");
    GameObject* tube = Node("tube", nullptr, {0, 0}, {400, 400});
    tube->AddComponent<Mask>()->ClipShape = {{0, 0}, {1, 0}, {0.5f, 0.2f}, {1, 1}, {0, 1}};
    AddImage("liquid", tube, {0, 0}, {900, 900}, {1, 0, 0});
    Render();
    Render();
    // The point is 0.9 across and 0.3 up the rectangle, while at that height the shape ends at
    // about 0.56.
    EXPECT_TRUE(Near(At(*tube, {160, -80}), RED)) << "inside the notch of the shape, inside the rectangle";
    EXPECT_TRUE(IsBackground(At(*tube, {0, -210})));
    EXPECT_EQ(DiagnosticLog.size(), 1u);
}
