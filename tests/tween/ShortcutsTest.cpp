/*
 * Covers the shortcuts that tween a property of a RectTransform or an Image. A table pairs the
 * call that starts each shortcut with a check of the whole property, and one loop runs every row
 * on a fresh parent and child. Each row is played to its end once, then started again and killed
 * through the component, the object and the parent. Rotation has its own test, because it has to
 * choose a direction and can pass through angles outside the usual range.
 */
#include <functional>

#include "TweenTest.h"
#include "engine/ui/Image.h"

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Compares with a tolerance, as the position read after Move has been through the parent's
// transform and may be rounded.
bool Near(Vector3 a, Vector3 b) {
    return Engine::Mathf::Approximately(a.x, b.x) && Engine::Mathf::Approximately(a.y, b.y) &&
           Engine::Mathf::Approximately(a.z, b.z);
}
bool Near(Color a, Color b) {
    return Engine::Mathf::Approximately(a.r, b.r) && Engine::Mathf::Approximately(a.g, b.g) &&
           Engine::Mathf::Approximately(a.b, b.b) && Engine::Mathf::Approximately(a.a, b.a);
}
} // namespace

// Each shortcut reaches its end without disturbing the rest of its subject, and is stopped by
// killing the component it animates.
TEST_F(TweenTest, ShortcutsAnimateTheirPropertyAndTargetTheirComponent) {
    struct Case {
        const char* Name;
        std::function<Tween(RectTransform&, Image&)> Start;
        std::function<bool(const RectTransform&, const Image&)> Reached;
        // Tells which component's id must stop the tween: the Image's if set, otherwise the
        // RectTransform's.
        bool OnImage;
    };
    // The checks include the parts that must not change, taken from the start values set in the
    // loop: LocalMoveX expects {7, 2, 3} from {1, 2, 3}, and Fade keeps red, green and blue and
    // changes only alpha.
    const Case cases[] = {
        {"LocalMove", [](RectTransform& r, Image&) { return Tweens::LocalMove(r, {7, 8, 9}, 0.2f); },
         [](const RectTransform& r, const Image&) { return Near(r.LocalPosition(), {7, 8, 9}); }, false},
        {"LocalMoveX", [](RectTransform& r, Image&) { return Tweens::LocalMoveX(r, 7, 0.2f); },
         [](const RectTransform& r, const Image&) { return Near(r.LocalPosition(), {7, 2, 3}); }, false},
        {"LocalMoveY", [](RectTransform& r, Image&) { return Tweens::LocalMoveY(r, 7, 0.2f); },
         [](const RectTransform& r, const Image&) { return Near(r.LocalPosition(), {1, 7, 3}); }, false},
        {"Move", [](RectTransform& r, Image&) { return Tweens::Move(r, {100, -50, 3}, 0.2f); },
         [](const RectTransform& r, const Image&) { return Near(r.WorldPosition(), {100, -50, 3}); }, false},
        {"Scale uniform", [](RectTransform& r, Image&) { return Tweens::Scale(r, 0.7f, 0.2f); },
         [](const RectTransform& r, const Image&) { return Near(r.LocalScale, {0.7f, 0.7f, 0.7f}); }, false},
        {"Scale", [](RectTransform& r, Image&) { return Tweens::Scale(r, Vector3{2, 3, 1}, 0.2f); },
         [](const RectTransform& r, const Image&) { return Near(r.LocalScale, {2, 3, 1}); }, false},
        {"Size", [](RectTransform& r, Image&) { return Tweens::Size(r, Vector2{5, 40}, 0.2f); },
         [](const RectTransform& r, const Image&) { return Near(Vector3(r.Size()), {5, 40, 0}); }, false},
        {"Fade", [](RectTransform&, Image& i) { return Tweens::Fade(i, 0.4f, 0.2f); },
         [](const RectTransform&, const Image& i) { return Near(i.Color, {0.2f, 0.3f, 0.4f, 0.4f}); }, true},
        {"ColorTo", [](RectTransform&, Image& i) { return Tweens::ColorTo(i, {1, 0, 0.5f, 0}, 0.2f); },
         [](const RectTransform&, const Image& i) { return Near(i.Color, {1, 0, 0.5f, 0}); }, true},
        {"Fill", [](RectTransform&, Image& i) { return Tweens::Fill(i, 0.25f, 0.2f); },
         [](const RectTransform&, const Image& i) { return Engine::Mathf::Approximately(i.FillAmount, 0.25f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject* parent = GameObject::Create("parent");
        // An offset parent makes world and local positions differ: Move to {100, -50, 3} has to
        // end at the local {70, -90, 3}, so a shortcut that mixed up the two spaces would fail.
        parent->Transform().SetLocalPosition({30, 40, 0});
        GameObject* box = GameObject::Create("box", parent);
        RectTransform& rect = box->Transform();
        rect.SetLocalPosition({1, 2, 3});
        Image* image = box->AddComponent<Image>();
        image->Color = {0.2f, 0.3f, 0.4f, 1};
        // Starts away from the 0.25 that Fill aims for, so the check cannot pass without the
        // tween.
        image->FillAmount = 0;
        Engine::ObjectId subject = c.OnImage ? image->GetInstanceId() : rect.GetInstanceId();

        Tween finished = c.Start(rect, *image);
        // Twelve frames of 1/60 s are the full 0.2 s of each shortcut.
        Frames(12);
        EXPECT_TRUE(c.Reached(rect, *image));
        EXPECT_FALSE(finished.IsActive());

        c.Start(rect, *image);
        // The first tween has ended and no frame runs from here on, so each count is about the one
        // tween just started.
        EXPECT_EQ(Tweens::Kill(subject), 1u);
        c.Start(rect, *image);
        // This kill must miss, and the tween it leaves running is the one the next line has to
        // find.
        EXPECT_EQ(Tweens::Kill(parent->GetInstanceId()), 0u) << "a child's tweens only when asked";
        EXPECT_EQ(Tweens::Kill(box->GetInstanceId()), 1u) << "by the object that holds the component";
        c.Start(rect, *image);
        // The third argument extends the kill to objects below the parent; the second, false,
        // stops the tween without completing it.
        EXPECT_EQ(Tweens::Kill(parent->GetInstanceId(), false, true), 1u) << "by an ancestor, when asked";
        Engine::Destroy(parent);
        Engine::Lifecycle::FlushDestroys();
    }
}

TEST_F(TweenTest, LocalRotateZTakesTheShortestWayAndLandsOnTheAngleAskedFor) {
    struct Case {
        float From, To, Halfway;
    };
    // Halfway shows the direction taken. From 10 to 350 the short way is 20 degrees down, through
    // 0; from 720 to 30 it is 30 up, through 735. An exact half turn, 0 to -180, goes up through
    // 90.
    const Case cases[] = {
        {-170, 170, -180},
        {170, -170, 180},
        {10, 350, 0},
        {350, 10, 360},
        {0, 90, 45},
        {0, -180, 90},
        {720, 30, 735},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.From) + " to " + std::to_string(c.To));
        RectTransform& rect = GameObject::Create("tilt")->Transform();
        rect.LocalRotationZ = c.From;
        // Linear, so that 15 of the 30 frames are exactly half of the turn.
        Tweens::LocalRotateZ(rect, c.To, 0.5f).SetEase(Ease::Linear);
        Frames(15);
        EXPECT_NEAR(rect.LocalRotationZ, c.Halfway, 1e-3);
        Frames(15);
        // Compared exactly: a turn from 720 travels towards 750, but the angle left at the end
        // must be the 30 that was asked for, not an equivalent one.
        EXPECT_EQ(rect.LocalRotationZ, c.To);
    }
}
