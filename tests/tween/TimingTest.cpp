/*
 * Checks when a tween moves its value and fires its callbacks. The tests build tweens, step them
 * with Frames and compare the values and the event log with what is due by that frame. At 1/60 s a
 * frame, 0.5 s takes 30 frames and 0.1 s takes 6, which is where the frame counts come from.
 */
#include "TweenTest.h"

// A tween created between frames is advanced by the first Update after it, by that frame's delta.
TEST_F(TweenTest, RunsFromTheNextUpdateAndLandsExactlyOnTheEnd) {
    float value = 0.1f;
    Tween tween = Linear(value, 0.7f, 0.5f).OnUpdate(Log("update")).OnComplete(Log("complete"));
    EXPECT_EQ(value, 0.1f);
    Frames(1);
    EXPECT_NEAR(value, 0.1f + 0.6f / 30, 1e-5);
    Frames(14);
    EXPECT_NEAR(value, 0.4f, 1e-5);
    EXPECT_NEAR(tween.Elapsed(), 0.25f, 1e-5);
    Frames(14);
    EXPECT_TRUE(tween.IsActive());
    // Drops the 29 updates logged so far, so the last frame's events can be compared alone.
    Events.clear();
    Frames(1);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(Events, (Strings{"update@30", "complete@30"}));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    Frames(5);
    EXPECT_EQ(Events.size(), 2u);
}

TEST_F(TweenTest, UsesTheDefaultEasingUnlessTold) {
    float eased = 0;
    float linear = 0;
    Tweens::To([&] { return eased; }, [&](float v) { eased = v; }, 1, 0.5f);
    Linear(linear, 1, 0.5f);
    Frames(15);
    EXPECT_NEAR(eased, Engine::Evaluate(Engine::DEFAULT_EASE, 0.5f), 1e-5);
    EXPECT_NEAR(linear, 0.5f, 1e-5);
}

TEST_F(TweenTest, DelayRunsFirstThenTheStartValueIsReadAndOnStartFires) {
    float value = 0;
    Linear(value, 10, 0.5f).SetDelay(0.1f).OnStart(Log("start"));
    // The delay is 6 frames: 3 before the value changes, 2 that must still be silent, and the one
    // that fires OnStart.
    Frames(3);
    value = 5; // changed during the delay: the tween starts from here
    Frames(2);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(value, 5);
    Frames(1);
    EXPECT_EQ(Events, (Strings{"start@6"}));
    // Half of the way from 5 to 10 gives 7.5; a start value read at creation would give 5.
    Frames(15);
    EXPECT_NEAR(value, 7.5f, 1e-4);
    Frames(15);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(Events.size(), 1u);
}

TEST_F(TweenTest, StartsEvenWhenItsSubjectIsInactive) {
    Engine::GameObject* panel = Engine::GameObject::Create("panel");
    panel->SetActive(false);
    // Only this callback turns the panel on, so a tween that waited for an active subject would
    // never start.
    Tweens::Scale(panel->Transform(), 1, 0.2f).SetDelay(0.1f).OnStart([panel] { panel->SetActive(true); });
    Frames(6);
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    Engine::Time::SetTimeScale(0);
    float scaled = 0;
    float unscaled = 0;
    Linear(scaled, 1, 0.5f);
    Tween real = Linear(unscaled, 1, 0.5f).SetUnscaled().OnComplete(Log("done"));
    Frames(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(Events, (Strings{"done@30"}));
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType Type;
        float AtFrame40; // a third into the second run
        float AtEnd;
    };
    // Frame 40 is 10 frames into the second run: Restart has climbed to 1/3, Yoyo has come down
    // from 1 to 2/3.
    for (const Case& c : {Case{LoopType::Restart, 1.0f / 3, 1}, Case{LoopType::Yoyo, 2.0f / 3, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        // The cases share one fixture; without this reset the second case's stamps would not begin
        // at 1.
        Tweens::KillAll();
        Events.clear();
        Frame = 0;
        float value = 0;
        Linear(value, 1, 0.5f).SetLoops(2, c.Type).OnStart(Log("start")).OnComplete(Log("complete"));
        Frames(40);
        EXPECT_NEAR(value, c.AtFrame40, 1e-4);
        Frames(20);
        EXPECT_EQ(value, c.AtEnd);
        EXPECT_EQ(Events, (Strings{"start@1", "complete@60"}));
    }
}

TEST_F(TweenTest, ForeverLoopsEndOnTheEndValueWhenCompletedByKill) {
    float value = 0;
    Tween tween = Linear(value, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete(Log("complete"));
    // Seven runs take 210 frames; 10 more bring the eighth, which goes from 1 to 0, down to 2/3.
    Frames(220); // two thirds into run 7, going backwards
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(value, 2.0f / 3, 1e-3);
    // Completing sets the end value 1 even though this run was heading for 0.
    tween.Kill(true);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Events, (Strings{"complete@220"}));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CallbacksOfOneFrameRunInCreationOrder) {
    float a = 0, b = 0, c = 0;
    Linear(a, 1, 0.1f).OnStart(Log("a start")).OnComplete(Log("a done"));
    Linear(b, 1, 0.1f).OnStart(Log("b start")).OnComplete(Log("b done"));
    Linear(c, 1, 0.1f).OnStart(Log("c start")).OnComplete(Log("c done"));
    Frames(6);
    EXPECT_EQ(Events, (Strings{"a start@1", "b start@1", "c start@1", "a done@6", "b done@6", "c done@6"}));
}
