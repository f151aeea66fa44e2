/*
 * Covers sequences, which take over other tweens as steps and play them with callbacks and gaps on
 * one timeline. The tests build a sequence, advance it by frames of 1/60 s and compare the logged
 * events with the frames worked out from the step times. They also cover looping through nested
 * sequences, a sequence killed from inside, a step that loses its object, and steps that are
 * refused.
 */
#include "TweenTest.h"

// Steps at: c0 0, inserted 0.05-0.15, a 0.1-0.3 with b 0.1-0.4 joined, c1 0.4.
TEST_F(TweenTest, SequencePlaysAppendedJoinedAndInsertedStepsOnItsTimeline) {
    float a = 0, b = 0, inserted = 0;
    Engine::Sequence sequence = Tweens::Sequence();
    sequence.AppendCallback(Log("c0"))
        .AppendInterval(0.1f)
        .Append(Linear(a, 1, 0.2f).OnStart(Log("a start")).OnComplete(Log("a done")))
        .Join(Linear(b, 1, 0.3f).OnStart(Log("b start")).OnComplete(Log("b done")))
        .AppendCallback(Log("c1"))
        .Insert(0.05f, Linear(inserted, 1, 0.1f).OnStart(Log("i start")).OnComplete(Log("i done")));
    sequence.OnStart(Log("start")).OnComplete(Log("complete"));
    // 0.1 of interval plus 0.3 for b, the longer of the joined pair; the inserted step ends at
    // 0.15 and adds nothing.
    EXPECT_NEAR(sequence.Duration(), 0.4f, 1e-6);

    Frames(1);
    EXPECT_EQ(Tweens::ActiveCount(), 1u); // the steps no longer run on their own
    Frames(11);
    // Twelve frames are 0.2 s, so a is 0.1 into its 0.2 and b is 0.1 into its 0.3.
    EXPECT_NEAR(a, 0.5f, 1e-4);
    EXPECT_NEAR(b, 1.0f / 3, 1e-4);
    Frames(30);
    // Times turn into frames at 60 a second: 0.05 s is frame 3, 0.15 s frame 9, 0.4 s frame 24. On
    // a shared frame the sequence's own start comes first and its completion last.
    EXPECT_EQ(Events, (Strings{"start@1", "c0@1", "i start@3", "a start@6", "b start@6", "i done@9", "a done@18",
                               "b done@24", "c1@24", "complete@24"}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(inserted, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, SequenceLoopsReplayTheirStepsFromTheStartValues) {
    struct Case {
        LoopType Type;
        float AtFrame40;
        float AtEnd;
        int Callbacks; // a callback fires only when played forward
    };
    // One pass takes 30 frames, so frame 40 is 10 frames, a third, into the second. Restart has
    // climbed to 1/3 again, while Yoyo has come down from 1 to 2/3 and ends at 0.
    for (const Case& c : {Case{LoopType::Restart, 1.0f / 3, 1, 2}, Case{LoopType::Yoyo, 2.0f / 3, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        Tweens::KillAll();
        float value = 0;
        int callbacks = 0;
        Engine::Sequence inner = Tweens::Sequence();
        inner.Append(Linear(value, 1, 0.5f)).AppendCallback([&] { ++callbacks; });
        Tweens::Sequence()
            .Append(inner) // nested, so the replay has to reach through both
            .SetLoops(2, c.Type)
            .OnComplete(Log("complete"));
        Frames(40);
        EXPECT_NEAR(value, c.AtFrame40, 1e-4);
        Frames(20);
        EXPECT_EQ(value, c.AtEnd);
        EXPECT_EQ(callbacks, c.Callbacks);
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
    }
    // The frame count runs on from the first case to the second, so the second completion is at
    // 120.
    EXPECT_EQ(Events, (Strings{"complete@60", "complete@120"}));
}

TEST_F(TweenTest, KillingASequencesTargetFromItsOwnCallbackStopsIt) {
    Engine::ObjectId owner = Engine::GameObject::Create("coin")->GetInstanceId();
    float value = 0;
    Engine::Sequence sequence = Tweens::Sequence();
    sequence.AppendInterval(0.1f)
        .AppendCallback([&] { Events.push_back("killed " + std::to_string(Tweens::Kill(owner))); })
        .AppendCallback(Log("same frame"))
        .Append(Linear(value, 1, 0.2f).OnStart(Log("after")))
        .SetTarget(owner)
        .OnComplete(Log("complete"));
    Frames(30);
    // The kill counts the sequence as one and not its steps. It takes effect at once: the next
    // callback is due at the same 0.1 s and still must not run.
    EXPECT_EQ(Events, (Strings{"killed 1"}));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, AStepWhoseSubjectDiesEndsAloneAndTheSequenceGoesOn) {
    Engine::GameObject* coin = Engine::GameObject::Create("coin");
    Engine::Sequence sequence = Tweens::Sequence();
    sequence.Append(Tweens::Scale(coin->Transform(), 2, 0.2f).OnComplete(Log("scaled")))
        .AppendCallback(Log("callback"))
        .OnComplete(Log("complete"));
    Frames(2);
    Engine::Destroy(coin);
    Engine::Lifecycle::FlushDestroys();
    Frames(12);
    // The lost step never reports "scaled", but it keeps its 0.2 s on the timeline, so the
    // callback still comes on frame 12 and not earlier.
    EXPECT_EQ(Events, (Strings{"callback@12", "complete@12"}));
}

TEST_F(TweenTest, SequenceRejectsStepsItCannotOwn) {
    ExpectError("to a sequence; skipped");
    ExpectError("interval must not be negative");
    float value = 0;
    Engine::Sequence outer = Tweens::Sequence();
    Engine::Sequence inner = Tweens::Sequence();
    Tween step = Linear(value, 1, 0.2f);
    Tween ended = Linear(value, 1, 0.2f);
    ended.Kill();
    // Must come first, as the ownership set up here is what makes the next two appends invalid.
    outer.Append(inner).Append(step);
    inner.Append(outer); // would own its owner
    inner.Append(step);  // already owned
    outer.Append(outer);
    outer.Append(ended);
    outer.Append(Tween());
    outer.AppendInterval(-1);
    // One line for each of the six refused calls. The empty inner sequence adds no time, so only
    // the 0.2 s step counts in the duration.
    EXPECT_EQ(DiagnosticLog.size(), 6u);
    EXPECT_NEAR(outer.Duration(), 0.2f, 1e-6);
    Frames(12);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}
