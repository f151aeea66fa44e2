/*
 * Checks how a rect transform turns canvas units into world units, carries position and rotation
 * through a chain of parents, and resizes with its parent. The tests build small canvas, parent
 * and child trees, set local or world values and compare what is read back. One scale underlies
 * the numbers: a canvas is ten world units high whatever the screen, so on a canvas 1920 high one
 * unit is 10 / 1920.
 */
#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/ui/ImageFitter.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
class TransformTest : public EngineFixture {};

// Compares x and y within 1e-3; z is not looked at, so callers may pass two values.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(TransformTest, TheCanvasMapsItsHeightToTenWorldUnitsAndKeepsTheReferenceVisible) {
    struct Case {
        Vector2 Screen;
        Vector2 CanvasSize;
    } cases[] = {
        {{1080, 1920}, {1080, 1920}},
        {{540, 960}, {1080, 1920}},
        {{1080, 2340}, {1080, 2340}}, // tall: width matched
        {{1536, 2048}, {1440, 1920}}, // wide: height matched
    };
    for (const Case& c : cases) {
        Platform->Screen = c.Screen;
        GameObject* canvas = MakeCanvas();
        Canvas::RefreshAll();
        EXPECT_NEAR(canvas->Transform().Size().x, c.CanvasSize.x, 0.5f);
        EXPECT_NEAR(canvas->Transform().Size().y, c.CanvasSize.y, 0.5f);
        GameObject* top = GameObject::Create("top", canvas);
        // Half the canvas height above the centre is the top edge, which is world y 5 on a canvas
        // ten units high.
        top->Transform().AnchoredPosition = {0, c.CanvasSize.y / 2};
        ExpectNear(top->Transform().WorldPosition(), {0, 5});
        Destroy(canvas);
        Frames(1);
    }
}

TEST_F(TransformTest, WorldPositionSurvivesRotatedScaledParentsBothWays) {
    GameObject* canvas = MakeCanvas();
    GameObject* parent = GameObject::Create("parent", canvas);
    parent->Transform().AnchoredPosition = {100, 50};
    parent->Transform().LocalRotationZ = 90;
    parent->Transform().LocalScale = {2, 2, 1};
    GameObject* child = GameObject::Create("child", parent);
    child->Transform().SetLocalPosition({10, 0, 0});
    // 10 units along the parent's rotated x axis, doubled: 20 canvas units up.
    float perUnit = 10.0f / 1920;
    ExpectNear(child->Transform().WorldPosition(), {100 * perUnit, 70 * perUnit});
    child->Transform().SetWorldPosition({0, 0, 0});
    ExpectNear(child->Transform().WorldPosition(), {0, 0});
    // The parent is turned by 90, so a world rotation of 0 needs a local one of -90.
    child->Transform().SetWorldRotationZ(0);
    EXPECT_NEAR(child->Transform().LocalRotationZ, -90, 1e-3f);
    Vector3 before = child->Transform().WorldPosition();
    // With true the child keeps its world position and rotation, so its local values must be
    // worked out again for the unrotated, unscaled canvas.
    child->SetParent(canvas, true);
    ExpectNear(child->Transform().WorldPosition(), before);
    EXPECT_NEAR(child->Transform().WorldRotationZ(), 0, 1e-3f);
}

TEST_F(TransformTest, StretchedChildrenFollowTheirParentsSize) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = GameObject::Create("panel", canvas);
    panel->Transform().SizeDelta = {400, 300};
    GameObject* fill = GameObject::Create("fill", panel);
    fill->Transform().StretchToParent();
    EXPECT_EQ(fill->Transform().Size(), Vector2(400, 300));
    panel->Transform().SetSize({800, 100});
    EXPECT_EQ(fill->Transform().Size(), Vector2(800, 100));
    ExpectNear(fill->Transform().LocalPosition(), {0, 0});
}

} // namespace

namespace {
// Enveloping takes the larger of the two side ratios, fitting the smaller. For the 1080 x 1920
// sprite in 2160 x 1920 the ratios are 2 and 1: enveloping gives 2160 x 3840, fitting gives 1080 x
// 1920. In 1080 x 2400 they are 1 and 1.25, hence 1350 x 2400.
TEST_F(TransformTest, AnAspectFitterCoversOrFitsItsParentKeepingTheSpritesShape) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->NativeSize = {1080, 1920};
    struct Case {
        Engine::ImageFitter::FitMode Mode;
        Vector2 Parent, Size;
    } cases[] = {
        {Engine::ImageFitter::FitMode::EnvelopeParent, {2160, 1920}, {2160, 3840}},
        {Engine::ImageFitter::FitMode::EnvelopeParent, {1080, 2400}, {1350, 2400}},
        {Engine::ImageFitter::FitMode::FitInParent, {2160, 1920}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("parent", MakeCanvas());
        parent->Transform().SizeDelta = c.Parent;
        GameObject* background = GameObject::Create("background", parent);
        background->AddComponent<Engine::Image>()->Sprite = sprite;
        auto* fitter = background->AddComponent<Engine::ImageFitter>();
        fitter->Mode = c.Mode;
        Frames(2); // it follows its parent every frame
        EXPECT_EQ(background->Transform().Size(), c.Size);
        EXPECT_EQ(background->Transform().LocalPosition(), Vector3(0, 0, 0));
    }
}
} // namespace
