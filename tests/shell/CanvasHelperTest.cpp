/*
 * Checks how CanvasHelper fits a child rectangle to the device's safe area and reports screen
 * changes. The tests set Screen and Safe on the fixture's platform, run a frame, and then read the
 * child's anchors, which are fractions of the screen. The helpers share one static registry: one
 * active helper watches the platform, and a change it sees refits the registered canvases. A
 * change therefore shows only after a frame has run, while Watcher() answers at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shell/GameController.h"
#include "shell/helpers/CanvasHelper.h"
#include "support/EngineFixture.h"

namespace {
class CanvasHelperTest : public EngineFixture {
protected:
    // A canvas with a helper fitting a stretched child "SafeArea".
    CanvasHelper* Canvas(const char* name, bool withSafeArea = true) {
        Engine::GameObject* root = MakeCanvas();
        root->Name = name;
        Engine::RectTransform* safe = nullptr;
        if (withSafeArea) {
            Engine::GameObject* child = Engine::GameObject::Create("SafeArea", root);
            child->Transform().StretchToParent();
            safe = &child->Transform();
        }
        // Without a safe-area child the helper gets a null rectangle, so Safe() must not be used
        // on it.
        return CanvasHelper::AddTo(*root, safe);
    }
    static Engine::RectTransform& Safe(CanvasHelper* helper) { return *helper->SafeAreaTransform; }
    // On a 2400-high screen this cuts 132 off the bottom and 120 off the top: the anchors become
    // 132 / 2400 = 0.055 and (132 + 2148) / 2400 = 0.95.
    void Notch() { Platform->Safe = Engine::Rect{0, 132, 1080, 2148}; }
};

TEST_F(CanvasHelperTest, TheSafeAreaChildIsAnchoredToTheSafeAreaOnStart) {
    Platform->Screen = {1080, 2400};
    Notch();
    CanvasHelper* helper = Canvas("Hud");
    Frames(1);
    EXPECT_NEAR(Safe(helper).AnchorMin.x, 0, 1e-6);
    EXPECT_NEAR(Safe(helper).AnchorMin.y, 0.055f, 1e-6);
    EXPECT_NEAR(Safe(helper).AnchorMax.x, 1, 1e-6);
    EXPECT_NEAR(Safe(helper).AnchorMax.y, 0.95f, 1e-6);
    EXPECT_NEAR(CanvasHelper::GetSafeAreaSize().y, 2148, 0.5f) << "the fitted rectangle's real size, in canvas units";
    EXPECT_NEAR(CanvasHelper::GetCanvasSize().y, 2400, 0.5f);
}

TEST_F(CanvasHelperTest, TheFirstActiveCanvasWatchesAndEveryCanvasRefitsInOrder) {
    Platform->Screen = {1080, 2400};
    CanvasHelper* first = Canvas("First");
    CanvasHelper* second = Canvas("Second");
    // One frame with the full screen comes first, so the notch below arrives as a change and not
    // as the starting state.
    Frames(1);
    ASSERT_EQ(CanvasHelper::Helpers().size(), 2u);
    EXPECT_EQ(CanvasHelper::Helpers()[0], first);
    EXPECT_EQ(CanvasHelper::Watcher(), first);

    Notch();
    Frames(1);
    EXPECT_NEAR(Safe(first).AnchorMin.y, 0.055f, 1e-6);
    EXPECT_NEAR(Safe(second).AnchorMin.y, 0.055f, 1e-6);

    // An inactive first canvas runs no frame of its own: the next one watches meanwhile.
    first->GetGameObject().SetActive(false);
    EXPECT_EQ(CanvasHelper::Watcher(), second);
    // The bottom inset goes away, so AnchorMin.y falls from 0.055 to 0. The old value differs from
    // the new one, which proves that the inactive first canvas was refitted too.
    Platform->Safe = Engine::Rect{0, 0, 1080, 2280};
    Frames(1);
    EXPECT_NEAR(Safe(second).AnchorMin.y, 0, 1e-6);
    EXPECT_NEAR(Safe(first).AnchorMin.y, 0, 1e-6) << "every registered canvas is refitted";
    first->GetGameObject().SetActive(true);
    EXPECT_EQ(CanvasHelper::Watcher(), first);

    // Destroying the first hands the watch on.
    Engine::Destroy(&first->GetGameObject());
    // The registry is counted only after a frame, which gives the destruction time to take effect.
    Frames(1);
    ASSERT_EQ(CanvasHelper::Helpers().size(), 1u);
    EXPECT_EQ(CanvasHelper::Watcher(), second);
    Notch();
    Frames(1);
    EXPECT_NEAR(Safe(second).AnchorMin.y, 0.055f, 1e-6);
}

TEST_F(CanvasHelperTest, APhoneTurnRaisesOrientationAndADesktopResizeRaisesResolutionAndRefits) {
    struct Case {
        bool Mobile;
        int Orientation, Resolution;
    };
    for (Case c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
        SCOPED_TRACE(c.Mobile ? "phone" : "desktop");
        // Each case needs a fresh engine, since the registry and the listeners are shared state.
        // Tearing down first keeps the calls paired with the SetUp that ran before the test body
        // and the TearDown that runs after it.
        TearDown();
        SetUp();
        Platform->Mobile = c.Mobile;
        Platform->Screen = {1080, 2400};
        CanvasHelper* helper = Canvas("Hud");
        Engine::GameObject* listener = Engine::GameObject::Create("Listener");
        int orientation = 0, resolution = 0;
        CanvasHelper::onOrientationChange().Subscribe(*listener, [&] { ++orientation; });
        CanvasHelper::onResolutionChange().Subscribe(*listener, [&] { ++resolution; });
        // The helper sees the portrait size in this frame; the turn below is measured against it.
        Frames(1);
        Platform->Screen = {2400, 1080};
        // The notch is now on the left: 132 / 2400 = 0.055 again, but along x.
        Platform->Safe = Engine::Rect{132, 0, 2148, 1080};
        Frames(1);
        EXPECT_EQ(orientation, c.Orientation);
        EXPECT_EQ(resolution, c.Resolution);
        EXPECT_TRUE(CanvasHelper::isLandscape());
        EXPECT_NEAR(Safe(helper).AnchorMin.x, 0.055f, 1e-6) << "refitted after the change";

        // A listener destroyed without unsubscribing is not called.
        Engine::Destroy(listener);
        Frames(1);
        Platform->Screen = {1080, 2400};
        Platform->Safe.reset();
        Frames(1);
        // The sum is still 1, the single call from the first turn, although the screen has just
        // turned back.
        EXPECT_EQ(orientation + resolution, 1);
        EXPECT_FALSE(CanvasHelper::isLandscape());
    }
}

TEST_F(CanvasHelperTest, AMinimisedWindowKeepsTheFitAndAnchorsStayOnTheCanvas) {
    Platform->Mobile = false;
    Platform->Screen = {1080, 2400};
    Notch();
    CanvasHelper* helper = Canvas("Hud");
    Frames(1);
    // A zero-sized screen would make the anchor fractions divide by zero. The previous fit must
    // stay, with no NaN in the anchors.
    Platform->Screen = {0, 0};
    Frames(1);
    EXPECT_NEAR(Safe(helper).AnchorMin.y, 0.055f, 1e-6);
    EXPECT_FALSE(std::isnan(Safe(helper).AnchorMax.y));

    Platform->Screen = {1080, 2400};
    Platform->Safe = Engine::Rect{-50, 100, 1200, 2400}; // reported wider and taller than the screen
    Frames(1);
    // Unclamped, the anchors would be -50 / 1080 = -0.05 and 1150 / 1080 = 1.06 in x, and 2500 /
    // 2400 = 1.04 at the top. They are held to the range 0 to 1.
    EXPECT_EQ(Safe(helper).AnchorMin.x, 0);
    EXPECT_EQ(Safe(helper).AnchorMax.x, 1);
    EXPECT_EQ(Safe(helper).AnchorMax.y, 1);
}

TEST_F(CanvasHelperTest, SizesFallBackToTheScreenAndWidePhonesScaleByHeight) {
    Platform->Screen = {2048, 1536};
    EXPECT_EQ(CanvasHelper::GetCanvasSize(), GameController::TrulySizeScreen()) << "no canvas registered";
    CanvasHelper* helper = Canvas("Dialogs", false);
    Frames(1);
    EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), CanvasHelper::GetCanvasSize()) << "no canvas has a safe-area child";
    auto* canvas = helper->GetComponent<Engine::Canvas>();
    // 1 matches the height: 1536 pixels become 1920 canvas units, a scale of 0.8.
    EXPECT_EQ(canvas->MatchWidthOrHeight, 1);
    EXPECT_NEAR(CanvasHelper::GetCanvasSize().y, 1920, 0.5f);

    Platform->Mobile = false;
    Platform->Screen = {1080, 2400}; // the window turned tall: the scene's own scaling returns
    Frames(1);
    EXPECT_EQ(canvas->MatchWidthOrHeight, -1);
    EXPECT_NEAR(CanvasHelper::GetCanvasSize().x, 1080, 0.5f);
}
} // namespace
