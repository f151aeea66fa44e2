/*
 * Exercises how tweens end: by a kill through target, handle or KillAll, by the loss of the object
 * they animate, or by completion despite callbacks that throw. The tests create tweens, advance
 * them with Frames at 1/60 s a frame, then compare the values, the count of active tweens and the
 * recorded events. Log(name) records the name with the frame number, as in "a@1", while events
 * pushed directly carry no frame. Several callbacks kill or create tweens while an update is under
 * way, so the order in which tweens were created matters to the expected results.
 */
#include <stdexcept>

#include "TweenTest.h"

TEST_F(TweenTest, KillStopsTheTweensOfATargetWithOrWithoutCompleting) {
    struct Case {
        bool Complete;
        float Value;
        Strings Events;
    };
    // After 15 of 30 frames the linear value stands at 0.5; a plain kill leaves it there, a
    // completing kill moves it to 1 and fires its callback.
    for (const Case& c : {Case{false, 0.5f, {}}, Case{true, 1.0f, {"complete", "jump"}}}) {
        SCOPED_TRACE(c.Complete);
        Tweens::KillAll();
        Engine::ObjectId target = Engine::GameObject::Create("target")->GetInstanceId();
        Engine::ObjectId other = Engine::GameObject::Create("other")->GetInstanceId();
        float value = 0, second = 0, untouched = 0;
        Strings events;
        Linear(value, 1, 0.5f).SetTarget(target).OnComplete([&] { events.push_back("complete"); });
        Linear(second, 1, 0.5f).SetTarget(target);
        Tween survivor = Linear(untouched, 1, 0.5f).SetTarget(other);
        Frames(15);
        // Created after the frames have run, so it has never been stepped. Its setter therefore
        // reports "jump" only if the kill itself writes the end value, and it comes after
        // "complete" because its tween is younger.
        Tweens::To([] { return 0.0f; }, [&](float) { events.push_back("jump"); }, 1, 0.5f).SetTarget(target);

        EXPECT_EQ(Tweens::Kill(target, c.Complete), 3u);
        EXPECT_NEAR(value, c.Value, 1e-5);
        EXPECT_EQ(events, c.Events);
        EXPECT_EQ(Tweens::ActiveCount(), 1u);
        Frames(30);
        EXPECT_EQ(events, c.Events); // never again
        // The tween with the other target was left running, and its 30 frames are over by now.
        EXPECT_EQ(untouched, 1);
        EXPECT_EQ(Tweens::Kill(target), 0u);
    }
}

TEST_F(TweenTest, KillAllAndKillByHandle) {
    float a = 0, b = 0;
    Tween first = Linear(a, 1, 0.5f).OnComplete(Log("a"));
    Linear(b, 1, 0.5f).OnComplete(Log("b"));
    Frames(1);
    first.Kill(true);
    first.Kill(true); // already ended: no second callback
    // Only b's tween is left to count. KillAll does not complete it, so b stays at the 1/30 it
    // reached in its single frame.
    EXPECT_EQ(Tweens::KillAll(), 1u);
    Frames(30);
    EXPECT_EQ(Events, (Strings{"a@1"}));
    EXPECT_EQ(a, 1);
    EXPECT_LT(b, 0.1f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ADestroyedSubjectEndsItsTweensSilently) {
    Engine::GameObject* box = Engine::GameObject::Create("box");
    Engine::ObjectId boxId = box->GetInstanceId();
    float value = 0;
    Tweens::LocalMoveX(box->Transform(), 100, 0.5f).OnUpdate(Log("move")).OnComplete(Log("move done"));
    Linear(value, 1, 0.5f).SetTarget(boxId).OnUpdate(Log("value")).OnComplete(Log("value done"));
    Linear(value, 1, 0.5f).SetTarget(boxId).SetDelay(0.2f).OnStart(Log("late start"));
    Engine::ObjectId stays = Engine::GameObject::Create("stays")->GetInstanceId();
    // The target is now an object that lives on, but the tween still writes to the box. It must
    // end with the box all the same, so the animated object is watched separately from the target.
    Tweens::Scale(box->Transform(), 2, 0.5f).SetTarget(stays).OnUpdate(Log("retargeted"));
    // Three frames are 0.05 s, so the tween with the 0.2 s delay is still waiting when the box
    // goes and must never report its start.
    Frames(3);
    Events.clear();
    Engine::Destroy(box);
    Engine::Lifecycle::FlushDestroys();
    Frames(30);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_TRUE(DiagnosticLog.empty());
}

// The tween has to check its subject again after OnStart returns, since a check made only before
// the callback would let the step write to a destroyed object.
TEST_F(TweenTest, ASubjectDestroyedByTheTweensOwnStartCallbackIsNeverWritten) {
    Engine::GameObject* box = Engine::GameObject::Create("box");
    Tweens::Scale(box->Transform(), 2, 0.5f).OnStart([box] {
                                                Engine::Destroy(box);
                                                Engine::Lifecycle::FlushDestroys(); // gone before the step that follows the callback
                                            })
        .OnUpdate(Log("update"))
        .OnComplete(Log("complete"));
    Frames(40);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, TweensCreatedInCallbacksStartWithTheNextUpdate) {
    float inner = 0;
    std::vector<Tween> crowd;
    float sink = 0;
    float outer = 0;
    Linear(outer, 1, 0.1f).OnStart([&] {
                              for (int i = 0; i < 100; ++i) crowd.push_back(Linear(sink, 1, 1)); // forces the list to grow
                          })
        .OnComplete([&] { Linear(inner, 1, 0.1f).OnComplete(Log("inner done")); });
    // The outer tween ends on frame 6 and creates the inner one there. Inner must not move in that
    // same update; the 101 active tweens are it and the 100 of the crowd, which last 60 frames.
    Frames(6);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 101u);
    Frames(1);
    EXPECT_NEAR(inner, 1.0f / 6, 1e-5);
    Frames(5);
    EXPECT_EQ(Events, (Strings{"inner done@12"}));
}

TEST_F(TweenTest, TweensKilledInCallbacksNeverCallBack) {
    float a = 0, b = 0, c = 0, d = 0;
    Engine::ObjectId target = Engine::GameObject::Create("target")->GetInstanceId();
    // Declared before the callback that captures it by reference, and assigned only afterwards;
    // the callback first runs inside Frames, when it holds the tween to kill.
    Tween later;
    Tween self = Linear(a, 1, 0.5f).OnStart([&] {
        later.Kill();
        Tweens::Kill(target);
    });
    self.OnUpdate([&] { self.Kill(); }).OnComplete(Log("a"));
    later = Linear(b, 1, 0.5f).OnStart(Log("b")).OnComplete(Log("b"));
    Linear(c, 1, 0.5f).SetTarget(target).OnStart(Log("c"));
    Linear(d, 1, 0.5f).OnStart(Log("d"));
    Frames(40);
    // The tween of a is the oldest and starts first, so it kills b's and c's before they log a
    // start. It then kills itself in its own OnUpdate and never completes; d's tween is not
    // disturbed.
    EXPECT_EQ(Events, (Strings{"d@1"}));
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(d, 1);
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndTheTweenStillEnds) {
    ExpectError("exception in tween");
    float value = 0;
    auto fail = [](const char* what) { return [what] { throw std::runtime_error(what); }; };
    Tweens::To([&] { return value; }, [&](float v) {
        // Stores before it throws, so value can still reach 1 although the setter fails for the
        // whole second half.
        value = v;
        if (v > 0.5f) throw std::runtime_error("setter"); }, 1, 0.2f).OnStart(fail("start")).OnUpdate(fail("update")).OnComplete([&] {
        Events.push_back("complete");
        throw std::runtime_error("complete");
    });
    float next = 0;
    Linear(next, 1, 0.2f).OnComplete(Log("next"));
    Frames(12);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Events, (Strings{"complete", "next@12"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    // Start, setter, update and complete each throw at least once, hence at least four lines.
    ASSERT_GE(DiagnosticLog.size(), 4u);
    EXPECT_NE(DiagnosticLog.front().find("tween OnStart: start"), std::string::npos);
    EXPECT_NE(DiagnosticLog.back().find("tween OnComplete: complete"), std::string::npos);
}

TEST_F(TweenTest, BadSettingsAreLoggedAndReplacedBySafeOnes) {
    ExpectError("must not be negative");
    ExpectError("loop count 0");
    float value = 0;
    Tween tween = Linear(value, 1, -1).SetDelay(-2).SetLoops(0);
    // One line each for the negative duration, the negative delay and the loop count; ExpectError
    // matches by substring, so one part can cover more than one line.
    EXPECT_EQ(DiagnosticLog.size(), 3u);
    EXPECT_EQ(tween.Duration(), 0);
    Frames(1);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(tween.IsActive());

    // A default handle refers to no tween, yet the setters still chain and Kill does nothing.
    Tween empty;
    empty.SetEase(Ease::Linear).SetDelay(1).OnComplete([] {}).Kill(true);
    EXPECT_FALSE(empty.IsActive());
}
