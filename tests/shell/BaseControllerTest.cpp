/*
 * Checks two helpers of BaseController: creating an image under a parent, and counting a number or
 * a time up in a label. Both run on a fixture canvas, and the counting is followed by stepping
 * time and reading the label's text.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/BaseController.h"
#include "support/GameFixture.h"

namespace {
class BaseControllerTest : public GameFixture {};

TEST_F(BaseControllerTest, CreateImageSitsAtTheParentsOriginWithItsNativeSizeWhateverTheParentsScale) {
    Engine::GameObject* canvas = MakeCanvas();
    Engine::GameObject* parent = Engine::GameObject::Create("Parent", canvas);
    // The scale and offset make a mistake visible: an image placed in world terms would not end up
    // with local position zero and scale one.
    parent->Transform().LocalScale = {3, 3, 1};
    parent->Transform().AnchoredPosition = {200, -100};
    Engine::Image* image = BaseController::CreateImage("Sprites/ui/coin", *parent);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Transform().LocalPosition(), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(image->Transform().LocalScale, Engine::Vector3(1, 1, 1));
    EXPECT_EQ(image->Transform().Size(), Engine::Resources::LoadSprite("Sprites/ui/coin")->NativeSize);
    EXPECT_EQ(image->GetGameObject().Parent(), parent);
}

TEST_F(BaseControllerTest, CountingIntoALabelRunsOnUnscaledTimeAndEndsOnTheTarget) {
    Engine::GameObject* label = Engine::GameObject::Create("Label", MakeCanvas());
    auto* text = label->AddComponent<Engine::Text>();
    // With game time stopped, a count that ran on scaled time would never leave its start.
    Engine::Time::SetTimeScale(0);
    BaseController::TweenNumber(0, 100, *text, 1, "", 0.5f);
    Seconds(0.4f);
    EXPECT_EQ(text->Content, "") << "still in its delay";
    Seconds(0.6f);
    // 1.0 s have passed, 0.5 of them delay, so the one second count is halfway, near 50. The range
    // allows for easing and frame steps.
    int midway = std::stoi(text->Content);
    EXPECT_GT(midway, 30);
    EXPECT_LT(midway, 70);
    // 1.6 s in all is past the end at 0.5 + 1 = 1.5 s.
    Seconds(0.6f);
    EXPECT_EQ(text->Content, "100");
    BaseController::TweenTime(0, 3725, *text, 0.5f, 0);
    Seconds(0.6f);
    // 3725 s are 1 hour, 2 minutes and 5 seconds; the label leaves the seconds out.
    EXPECT_EQ(text->Content, "01H 02M");
}

} // namespace
