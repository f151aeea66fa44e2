#include <functional>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateBuilder.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Engine::TemplateBuilder;

namespace {
class TemplateBuilderTest : public EngineFixture {};

// The child's rectangle in its parent's local space.
Rect InParent(const GameObject& child) {
    const RectTransform& rect = child.Transform();
    Rect local = rect.LocalRect();
    Vector2 lowerLeft = rect.LocalMatrix().Apply({local.x, local.y});
    Vector2 upperRight = rect.LocalMatrix().Apply({local.x + local.width, local.y + local.height});
    return {lowerLeft.x, lowerLeft.y, upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
}

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Where each placement puts its child in a 400 x 300 parent, and again once the parent has grown
// to 600 x 500: pinned children keep their size, stretched ones follow the parent.
TEST_F(TemplateBuilderTest, EachPlacementPutsItsChildWhereItsAnchorsSayAndFollowsTheParent) {
    struct Case {
        const char* What;
        std::function<GameObject*(GameObject&)> Make;
        Rect Small, Large; // x, y of the lower-left corner, width, height
    } cases[] = {
        {"centred", [](GameObject& p) { return Child("c", p, {100, 50}); }, {-50, -25, 100, 50}, {-50, -25, 100, 50}},
        {"top-right corner", [](GameObject& p) { return Child("c", p, {64, 64}, {-14, -14}, {1, 1}); }, {154, 104, 64, 64}, {254, 204, 64, 64}},
        {"bottom edge", [](GameObject& p) { return Child("c", p, {900, 150}, {0, 350}, {0.5f, 0}); }, {-450, 125, 900, 150}, {-450, 25, 900, 150}},
        {"stretched", [](GameObject& p) { return Stretched("c", p); }, {-200, -150, 400, 300}, {-300, -250, 600, 500}},
        {"strip along the top", [](GameObject& p) { return Strip("c", p, 1, 220, -130); }, {-200, -90, 400, 220}, {-300, 10, 600, 220}},
        {"inset strip across the middle", [](GameObject& p) { return Strip("c", p, 0.5f, 60, -44, 30); }, {-170, -74, 340, 60}, {-270, -74, 540, 60}},
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        parent->Transform().SizeDelta = {400, 300};
        GameObject* child = c.Make(*parent);
        ExpectRect(InParent(*child), c.Small, c.What);
        parent->Transform().SizeDelta = {600, 500};
        ExpectRect(InParent(*child), c.Large, c.What);
    }
}

// A face with no sprite is a plain rectangle, asked for without an error line; the button tints it.
TEST_F(TemplateBuilderTest, AButtonTintsTheFaceItIsGiven) {
    GameObject* object = GameObject::Create("Button", MakeCanvas());
    Button* button = AddButton(*object, "", {0, 0, 1, 1});
    auto* face = object->GetComponent<Image>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Sprite, nullptr);
    button->SetInteractable(false);
    EXPECT_EQ(face->StateTint, Button::DISABLED_TINT);
}

} // namespace
