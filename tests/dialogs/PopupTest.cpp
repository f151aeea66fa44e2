/*
 * Tests the entrance and the hiding shared by dialogs, using a small popup that records when its
 * hooks run. Show puts the popup on top, resets backdrop alpha and panel scale to their starting
 * values and animates both on unscaled time; Hide ends this at once. The tests step frames and
 * read alpha, scale, sibling order and hook times in between, so they rely on the fixture's fixed
 * frame length of 1/60 s.
 */
#include <algorithm>

#include "DialogFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "shell/Popup.h"
#include "shell/dialogs/DialogWidgets.h"

namespace {
// A popup that notes when its hooks run, on the unscaled clock.
class ProbePopup : public Popup {
public:
    // One entry per call, so the size tells how often the hook ran and the entries tell when.
    std::vector<double> LoadCompleteAt;
    std::vector<double> ShowCompleteAt;

protected:
    void OnLoadComplete() override { LoadCompleteAt.push_back(Engine::Time::UnscaledTimeSinceStart()); }
    void OnShowComplete() override { ShowCompleteAt.push_back(Engine::Time::UnscaledTimeSinceStart()); }
};

// The builder runs when the template is instantiated and gives the new root its popup and its
// standard frame. It captures nothing, so it doesn't depend on this function's arguments.
Engine::Prefab ProbeTemplate(const std::string& name) {
    return {name, [](Engine::GameObject& root) {
                DialogWidgets::PopupFrame(*root.AddComponent<ProbePopup>(), "Probe", DialogWidgets::PanelLayout{});
            }};
}
} // namespace

class PopupTest : public DialogFixture {
protected:
    // A hidden probe among the dialogs, as the dialog owner would place it.
    ProbePopup& Probe(const std::string& name) {
        auto* probe = Engine::Instantiate<ProbePopup>(ProbeTemplate(name), &Manager->ParentDialog->GetGameObject());
        probe->GetGameObject().SetActive(false);
        return *probe;
    }
    static float Alpha(Popup& popup) { return popup.BackgroundBlur->Color.a; }
    static float Scale(Popup& popup) { return popup.Group->LocalScale.x; }
    // The last sibling lies on top. With two children, index 1 gives 1 + 1 == 2.
    static bool IsLast(Popup& popup) {
        Engine::GameObject& object = popup.GetGameObject();
        return object.SiblingIndex() + 1 == object.Parent()->ChildCount();
    }
};

TEST_F(PopupTest, EntranceFadesAndPopsInOnUnscaledTimeWithOvershoot) {
    // Game time stands still, so an entrance that ran on it would never leave its starting values.
    Engine::Time::SetTimeScale(0);
    ProbePopup& popup = Probe("Probe");
    popup.Show();
    EXPECT_TRUE(popup.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(popup), 0);
    EXPECT_FLOAT_EQ(Scale(popup), Popup::START_SCALE);
    EXPECT_FALSE(popup.Group->GetGameObject().ActiveSelf()) << "the panel waits for its pop-in";

    float largest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        // The scale ends at exactly 1, so the overshoot can be seen only on the way. Twenty
        // frames, a third of a second, cover the whole entrance.
        largest = std::max(largest, Scale(popup));
    }
    EXPECT_TRUE(popup.Group->GetGameObject().ActiveSelf());
    EXPECT_NEAR(Alpha(popup), DialogWidgets::BACKDROP.a, 1e-5f) << "the template's backdrop alpha is the target";
    EXPECT_FLOAT_EQ(Scale(popup), 1);
    EXPECT_GT(largest, 1.02f) << "OutBack overshoots before it settles";
}

TEST_F(PopupTest, LoadCompleteAtTheEndOfTheShowFrameAndShowCompleteWhenTheFadeEnds) {
    ProbePopup& popup = Probe("Probe");
    // Show has to run inside a frame here, because the load hook is expected at the end of that
    // same frame.
    InFrame([&] { popup.Show(); });
    ASSERT_EQ(popup.LoadCompleteAt.size(), 1u) << "at the end of the frame in which Show ran";
    EXPECT_DOUBLE_EQ(popup.LoadCompleteAt[0], Engine::Time::UnscaledTimeSinceStart());
    EXPECT_TRUE(popup.ShowCompleteAt.empty());
    Seconds(0.3f);
    ASSERT_EQ(popup.ShowCompleteAt.size(), 1u);
    // The fade takes 0.2 s, but its end can only be noticed on a frame, so the measured time may
    // be off by up to one frame.
    EXPECT_NEAR(popup.ShowCompleteAt[0] - popup.LoadCompleteAt[0], 0.2, 1.0 / 60 + 1e-6);
}

TEST_F(PopupTest, ShowingAVisibleDialogRestartsItsEntranceOnTop) {
    ProbePopup& first = Probe("First");
    ProbePopup& second = Probe("Second");
    first.Show();
    Seconds(0.5f);
    second.Show();
    Seconds(0.5f);
    // Makes sure the first popup is really covered; otherwise the check for being on top would
    // pass without anything having moved.
    ASSERT_FALSE(IsLast(first));

    first.Show();
    EXPECT_TRUE(IsLast(first));
    EXPECT_FLOAT_EQ(Alpha(first), 0);
    EXPECT_FLOAT_EQ(Scale(first), Popup::START_SCALE);
    // Three frames are 0.05 s, a quarter of the fade, so alpha must lie strictly between nothing
    // and its target.
    Frames(3);
    EXPECT_GT(Alpha(first), 0);
    EXPECT_LT(Alpha(first), DialogWidgets::BACKDROP.a);
    Seconds(0.5f);
    EXPECT_NEAR(Alpha(first), DialogWidgets::BACKDROP.a, 1e-5f);
    EXPECT_FLOAT_EQ(Scale(first), 1);
    // One for each completed entrance: showing again runs the hook again.
    EXPECT_EQ(first.ShowCompleteAt.size(), 2u);
    EXPECT_TRUE(second.GetGameObject().ActiveSelf());
}

TEST_F(PopupTest, HideTakesEffectAtOnceEvenMidEntrance) {
    ProbePopup& popup = Probe("Probe");
    // Casts a ray at the panel's centre and climbs from the graphic it hits. Anything within the
    // popup counts, and no hit at all gives false.
    auto takesTheTap = [&popup] {
        Engine::Graphic* hit = Engine::EventSystem::Raycast(popup.Group->WorldCenter());
        for (Engine::GameObject* node = hit ? &hit->GetGameObject() : nullptr; node; node = node->Parent())
            if (node == &popup.GetGameObject()) return true;
        return false;
    };
    popup.Show();
    Frames(2);
    ASSERT_LT(Scale(popup), 1) << "the entrance is under way";
    ASSERT_TRUE(takesTheTap());
    popup.Hide();
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
    EXPECT_FALSE(takesTheTap()) << "gone in the same frame";
    Frames(30); // the rest of the entrance would have played by now
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf()) << "nothing of the entrance shows it again";
    EXPECT_FALSE(popup.Group->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(takesTheTap());
    popup.Show();
    EXPECT_EQ(Scale(popup), Popup::START_SCALE) << "a new show starts the entrance from the beginning";
}
