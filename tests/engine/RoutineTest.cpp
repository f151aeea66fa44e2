/*
 * Drives coroutines owned by a component through simulated frames and checks when they resume, on
 * which clock, and what stops them. The routines leave a trace in the component's fields, which
 * the tests read between calls to Frames. RunningCount shows in addition that a stopped or failed
 * routine has left the scheduler and is not merely silent.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/ValueTween.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {
class Waiter : public Component {
public:
    Routine ThrowsAfterAFrame() {
        co_await WaitOneFrame();
        Woke.push_back(1);
        throw std::runtime_error("the routine broke");
    }
    // Holds clock readings from the timed waits and plain markers from the others, so several
    // tests look only at its size.
    std::vector<double> Woke;
    int EndOfFrameRuns = 0;
    Routine WaitTwice(float seconds) {
        co_await WaitForSeconds(seconds);
        Woke.push_back(Time::TimeSinceStart());
        // Counted from the moment the first wait ended, so both together take twice the given
        // time.
        co_await WaitForSeconds(seconds);
        Woke.push_back(Time::TimeSinceStart());
    }
    Routine RealtimeWait(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        Woke.push_back(Time::UnscaledTimeSinceStart());
    }
    Routine AtEndOfFrame() {
        co_await WaitForEndOfFrame();
        ++EndOfFrameRuns;
    }
    Routine StopsItself() {
        co_await WaitOneFrame();
        Woke.push_back(1);
        // The routine is stopped while it is running. It is not resumed after its next co_await,
        // so the 2 is never added.
        StopAllCoroutines();
        co_await WaitOneFrame();
        Woke.push_back(2);
    }
};

class RoutineTest : public EngineFixture {
protected:
    Waiter* Make() { return GameObject::Create("w")->AddComponent<Waiter>(); }
};

TEST_F(RoutineTest, WaitForSecondsResumesOnTheGameClock) {
    Waiter* waiter = Make();
    waiter->StartCoroutine(waiter->WaitTwice(0.5f));
    // Thirty frames make up half a second here, so each is about 1/60 s: after 29 the clock stands
    // near 0.483 and the wait must still hold.
    Frames(29);
    EXPECT_TRUE(waiter->Woke.empty());
    Frames(1);
    ASSERT_EQ(waiter->Woke.size(), 1u);
    EXPECT_NEAR(waiter->Woke[0], 0.5, 1e-3);
    Frames(30);
    EXPECT_EQ(waiter->Woke.size(), 2u);
}

// A stalled frame (the window dragged, a debugger stop) moves time on by the cap only, so no wait
// or animation jumps; a clock that went back moves nothing.
TEST_F(RoutineTest, AStalledFrameAdvancesEveryClockByTheCapOnly) {
    Waiter* waiter = Make();
    waiter->StartCoroutine(waiter->WaitTwice(0.5f));
    waiter->StartCoroutine(waiter->RealtimeWait(0.5f));
    float value = 0;
    // Going linearly from 0 to 1 in one second makes the value equal to the elapsed time, so it
    // can be compared with the cap directly.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetEase(Ease::Linear);
    // Asks for five seconds. Uncapped, that would finish both half-second waits and the tween.
    Runtime::Frame(5);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MAX_DELTA_TIME);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MAX_DELTA_TIME);
    EXPECT_NEAR(Time::TimeSinceStart(), Time::MAX_DELTA_TIME, 1e-6);
    EXPECT_NEAR(value, Time::MAX_DELTA_TIME, 1e-5);
    EXPECT_TRUE(waiter->Woke.empty());
    Runtime::Frame(-1);
    EXPECT_EQ(Time::DeltaTime(), 0);
    EXPECT_NEAR(Time::UnscaledTimeSinceStart(), Time::MAX_DELTA_TIME, 1e-6);
    EXPECT_NEAR(value, Time::MAX_DELTA_TIME, 1e-5);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameTimeWaitsButNotRealtimeOnes) {
    Waiter* waiter = Make();
    Time::SetTimeScale(0);
    waiter->StartCoroutine(waiter->WaitTwice(0.1f));
    waiter->StartCoroutine(waiter->RealtimeWait(0.1f));
    // Twelve frames are about 0.2 s of real time, twice what the realtime wait needs, while the
    // game clock stays at zero.
    Frames(12);
    ASSERT_EQ(waiter->Woke.size(), 1u) << "only the realtime wait resumed";
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndAHiddenDialogNeverRunsItsEndOfFrameStep) {
    Waiter* waiter = Make();
    waiter->StartCoroutine(waiter->AtEndOfFrame());
    // Deactivation ends the routine at once, and switching the object back on does not revive it,
    // so its end-of-frame step is never reached.
    waiter->GetGameObject().SetActive(false); // shown and hidden in the same frame
    waiter->GetGameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(waiter->EndOfFrameRuns, 0);
    waiter->StartCoroutine(waiter->WaitTwice(0.1f));
    ASSERT_EQ(RoutineScheduler::RunningCount(), 1u);
    waiter->GetGameObject().SetActive(false); // the object lives on, so the count means something
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
    waiter->GetGameObject().SetActive(true);
    // About 0.33 s, more than the 0.2 s that both waits would have needed.
    Frames(20);
    EXPECT_TRUE(waiter->Woke.empty()) << "a stopped routine does not come back with its object";
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsOwnRoutineAndIsLogged) {
    Waiter* waiter = Make();
    ExpectError("exception in a routine: the routine broke");
    waiter->StartCoroutine(waiter->ThrowsAfterAFrame());
    waiter->StartCoroutine(waiter->WaitTwice(0.1f));
    EXPECT_NO_THROW(Frames(20));
    // The failing routine adds its marker before it throws, giving 1 + 2 entries; the later run
    // adds two more, making 5.
    EXPECT_EQ(waiter->Woke.size(), 3u) << "the throwing one ran once, the other one twice";
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
    waiter->StartCoroutine(waiter->WaitTwice(0.1f));
    Frames(20);
    EXPECT_EQ(waiter->Woke.size(), 5u) << "its owner still runs routines";
}

TEST_F(RoutineTest, ARoutineMayStopItselfFromInside) {
    Waiter* waiter = Make();
    waiter->StartCoroutine(waiter->StopsItself());
    Frames(3);
    EXPECT_EQ(waiter->Woke, (std::vector<double>{1}));
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

} // namespace
