/*
 * Checks BaseController's static helpers on live objects: placing an image, counting a number or a
 * duration into a Text, and copying a prefab. Each test builds the objects it needs, calls a
 * helper and reads the outcome back from those objects. The counting tests step the clock with
 * Seconds, so what they expect at each point follows from the delay and duration given to the
 * tween.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/base/BaseController.h"
#include "support/GameFixture.h"

namespace {
class BaseControllerTest : public GameFixture {};

TEST_F(BaseControllerTest, CreateImageSitsAtTheParentsOriginWithItsNativeSizeWhateverTheParentsScale) {
    Engine::GameObject* canvas = MakeCanvas();
    Engine::GameObject* parent = Engine::GameObject::Create("Parent", canvas);
    // The scale of 3 makes a wrong attachment visible: a child that kept its world size under this
    // parent would end with a LocalScale of a third instead of 1.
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
    // At scale 0 scaled time stands still, so the count below can only advance on unscaled time.
    Engine::Time::SetTimeScale(0);
    BaseController::TweenNumber(0, 100, *text, 1, "", 0.5f);
    Seconds(0.4f);
    EXPECT_EQ(text->Content, "") << "still in its delay";
    // One second has now passed, 0.5 s of it delay, so the one-second count is about half way,
    // near 50. The bounds leave room for easing and frame rounding.
    Seconds(0.6f);
    int midway = std::stoi(text->Content);
    EXPECT_GT(midway, 30);
    EXPECT_LT(midway, 70);
    Seconds(0.6f);
    EXPECT_EQ(text->Content, "100");
    // 3725 s is 1 h 2 min 5 s, and the label leaves the seconds out.
    BaseController::TweenTime(0, 3725, *text, 0.5f, 0);
    Seconds(0.6f);
    EXPECT_EQ(text->Content, "01H 02M");
}

TEST_F(BaseControllerTest, ACountWithASuffixWritesItAfterEveryNumber) {
    auto* text = Engine::GameObject::Create("Label", MakeCanvas())->AddComponent<Engine::Text>();
    BaseController::TweenNumber(10, 0, *text, 0.5f, " coins", 0);
    Seconds(0.25f);
    // Something must stand before the suffix; with no number there, std::stoi below would throw.
    ASSERT_GT(text->Content.size(), std::string(" coins").size());
    EXPECT_EQ(text->Content.substr(text->Content.find(' ')), " coins");
    // std::stoi stops at the space, so the suffix does not disturb the reading. Half way from 10
    // to 0 is about 5.
    int midway = std::stoi(text->Content);
    EXPECT_GT(midway, 2);
    EXPECT_LT(midway, 8);
    Seconds(0.3f);
    EXPECT_EQ(text->Content, "0 coins");
}

TEST_F(BaseControllerTest, InstantiatePrefabMakesARootCopyAndFindsItsComponent) {
    // The function fills in the root of a copy, so placement, child and text below all come from
    // it.
    Engine::Prefab prefab{"Badge", [](Engine::GameObject& root) {
                              root.Transform().AnchoredPosition = {40, -20};
                              Engine::GameObject::Create("Icon", &root)->AddComponent<Engine::Image>();
                              root.AddComponent<Engine::Text>()->Content = "new";
                          }};
    Engine::GameObject* copy = BaseController::InstantiatePrefab(prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->Transform().AnchoredPosition, Engine::Vector2(40, -20)) << "the template's own placement";
    ASSERT_NE(copy->Find("Icon"), nullptr);
    auto* text = BaseController::InstantiatePrefab<Engine::Text>(prefab);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Content, "new");
    EXPECT_NE(&text->GetGameObject(), copy) << "each call makes a new copy";
    EXPECT_EQ(BaseController::InstantiatePrefab<BaseController>(prefab), nullptr) << "no such component on the copy";
}

} // namespace
