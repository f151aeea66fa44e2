/*
 * Exercises the services that hang off a World: the main-thread queue, worker pools, timers,
 * routines, tweens, the wall clock and the world's own store of services. Work finished on another
 * thread comes back as a completion on the queue and runs when a frame reaches the queue point,
 * and callbacks tied to an owner are dropped once that owner is gone. Fixture tests use the world
 * the fixture holds; the teardown tests build worlds in inner blocks, so that they can look at
 * what remains afterwards. The teardown tests share one global log, which has to be cleared before
 * use.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Workers.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace Engine {
namespace {
// Its namesake in ServiceInOtherFile.cpp holds a text.
struct FilePrivateState {
    // A number where the namesake has a string: if the world mixed up the two types, one file
    // would read the other's memory as the wrong type.
    int Count = 0;
};
} // namespace
// Declared by hand because the function is defined in another source file and has no header.
std::string& OtherFilesPrivateState();
} // namespace Engine

namespace {

// A component that counts what reached it; a callback run after it is gone reads freed memory,
// which the address sanitizer reports.
class Target : public Component {
public:
    int Hits = 0;
};

class ServicesTest : public EngineFixture {
protected:
    // Each target gets a game object of its own, so a test can destroy one owner and leave the
    // others alone.
    Target* MakeTarget() { return GameObject::Create("target")->AddComponent<Target>(); }
};

TEST_F(ServicesTest, QueuedCallbacksRunNextFrameAndOnlyWhileTheirOwnerLives) {
    Target* kept = MakeTarget();
    Ref<Target> gone = MakeTarget();
    Destroy(&gone->GetGameObject());
    // Lets the destruction take effect, so the owner is already gone when a callback is posted for
    // it below.
    Frames(1);
    std::vector<std::string> ran;
    MainThread::Post(Ref<Target>(kept), [&] {
        ran.push_back("kept");
        // A post made while the queue is running waits for the next frame, so a callback that
        // keeps posting cannot hold one frame forever. That is why this entry is missing from the
        // first list and shows up a frame later.
        MainThread::Post([&] { ran.push_back("posted while running"); });
    });
    MainThread::Post(gone, [&] { ran.push_back("gone"); });
    MainThread::Post([&] { ran.push_back("no owner"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs before the frame's queue point";
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"kept", "no owner"}));
    Frames(1);
    EXPECT_EQ(ran.back(), "posted while running");
}

TEST_F(ServicesTest, AWorkerPostingTenThousandTimesWhileOwnersAreDestroyedNeverReachesAGoneOwner) {
    // Spread over 50 owners by the modulo below, this makes 200 posts for each owner.
    constexpr int POSTS = 10000;
    // Refs and pointers taken here: a Ref is read only on the main thread.
    std::vector<Ref<Target>> owners;
    std::vector<Target*> targets;
    for (int i = 0; i < 50; ++i) {
        targets.push_back(MakeTarget());
        owners.push_back(targets.back());
    }
    std::atomic<int> posted{0};
    std::thread worker([&] {
        for (int i = 0; i < POSTS; ++i) {
            size_t at = static_cast<size_t>(i) % owners.size();
            // The callback carries both the Ref and the raw pointer: the Ref must still lead to
            // the same object, and the write through the raw pointer would touch freed memory if
            // the callback ran for a destroyed owner.
            MainThread::Post(owners[at], [raw = targets[at], owner = owners[at]] {
                EXPECT_EQ(owner.Get(), raw);
                ++raw->Hits;
            });
            // Release here pairs with the acquire load in the loop below: once the main thread
            // reads POSTS, all the posts before it have been made.
            posted.store(i + 1, std::memory_order_release);
        }
    });
    // Destroy one owner a frame while the worker posts, then run the queue dry.
    for (size_t next = 0; posted.load(std::memory_order_acquire) < POSTS || next < owners.size(); ++next) {
        // The first 50 passes destroy one owner each; later passes just run frames until the
        // worker is done.
        if (next < owners.size()) Destroy(&owners[next]->GetGameObject());
        Frames(1);
    }
    worker.join();
    // The worker may have posted after the last frame had emptied the queue, so one more frame is
    // needed once it has been joined.
    Frames(1);
    EXPECT_EQ(World->Queue().PendingCount(), 0u);
    for (auto& owner : owners) EXPECT_FALSE(owner);
}

TEST(WorldTeardown, PostingFromAWorkerWhileTheWorldIsTornDownDoesNothing) {
    std::atomic<bool> stop{false};
    std::atomic<int> posts{0};
    // Declared outside the block so that the thread outlives the world; it is joined after the
    // teardown.
    std::thread worker;
    {
        World world;
        Platform::Install(std::make_unique<HeadlessPlatform>());
        Target* target = GameObject::Create("target")->AddComponent<Target>();
        Ref<Target> owner(target);
        worker = std::thread([&stop, &posts, owner] {
            while (!stop.load()) {
                MainThread::Post(owner, [owner] { ++owner->Hits; });
                ++posts;
            }
        });
        while (posts.load() < 1000) std::this_thread::yield();
        // At least 1000 callbacks are waiting by now and no frame has run yet, so this first one
        // must raise Hits.
        Runtime::Frame(1.0f / 60);
        EXPECT_GT(target->Hits, 0);
    } // torn down while the worker keeps posting
    // Waiting for 1000 further posts proves that the worker went on posting after the world was
    // gone, rather than stopping by chance beforehand.
    int before = posts.load();
    while (posts.load() < before + 1000) std::this_thread::yield();
    stop = true;
    worker.join();
    EXPECT_FALSE(World::Exists());
    EXPECT_EQ(MainThread::Queue(), nullptr);
}

TEST_F(ServicesTest, WorkerCompletionsComeBackOnTheMainThreadAndAJobErrorIsOneLine) {
    std::vector<std::string> errors;
    Diagnostics::SetSink([&](const std::string& line) { errors.push_back(line); });
    Target* target = MakeTarget();
    const std::thread::id mainThread = std::this_thread::get_id();
    // Atomic because the worker writes it while the main thread is running frames; the flag below
    // is written by the completion, which is expected on the main thread.
    std::atomic<bool> ranOffMain{false};
    bool completed = false;
    Workers::Run(Ref<Target>(target), [&] {
        ranOffMain = std::this_thread::get_id() != mainThread;
        return [&] { completed = std::this_thread::get_id() == mainThread; };
    });
    // The return type is spelled out because the body just throws and gives the compiler nothing
    // to deduce it from.
    Workers::Run([]() -> WorkRunner::Completion { throw std::runtime_error("disk gone"); });
    // Ends as soon as both results are in and gives up after 600 frames, so a lost completion
    // fails the checks below instead of hanging the test.
    for (int i = 0; i < 600 && (!completed || errors.empty()); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The sink refers to a local vector, so it has to be removed before the test returns.
    Diagnostics::SetSink(nullptr);
    EXPECT_TRUE(ranOffMain);
    EXPECT_TRUE(completed);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("disk gone"), std::string::npos);
}

TEST_F(ServicesTest, StoppingWorkersAbandonsAJobThatOutlivesTheBoundAndDropsItsCompletion) {
    // With a single thread, the blocked first job keeps the second one waiting in the pool's
    // queue.
    auto pool = WorkRunner::MakeThreadPool(1);
    // On the heap and shared: the abandoned job outlives this test's stack frame.
    struct Flags {
        // Started tells the test that the job is running, Release lets the job end, and Finished
        // tells the test that it has left its loop.
        std::atomic<bool> Started{false}, Release{false}, Finished{false};
    };
    auto flags = std::make_shared<Flags>();
    auto completed = std::make_shared<bool>(false);
    pool->Submit([flags, completed] {
        flags->Started = true;
        while (!flags->Release) std::this_thread::yield();
        flags->Finished = true;
        return [completed] { *completed = true; };
    },
                 {});
    auto queuedRan = std::make_shared<bool>(false);
    pool->Submit([queuedRan] { return [queuedRan] { *queuedRan = true; }; }, {});
    while (!flags->Started) std::this_thread::yield();
    std::vector<std::string> errors;
    Diagnostics::SetSink([&](const std::string& line) { errors.push_back(line); });
    pool->Stop(std::chrono::milliseconds(20)); // an unbounded wait would never return here
    Diagnostics::SetSink(nullptr);
    World->Queue().Close(); // as the world does right after stopping its workers
    // The job may end only now, when the queue is already closed, so its completion comes too late
    // to be accepted.
    flags->Release = true;
    while (!flags->Finished) std::this_thread::yield();
    // Frames that would run a completion if one had slipped into the queue.
    Frames(3);
    EXPECT_FALSE(*completed);
    EXPECT_FALSE(*queuedRan) << "queued work is dropped at stop";
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ServicesTest, WaitingForTheWorkersLastsUntilEveryCompletionIsPostedOrTheBoundRunsOut) {
    auto pool = WorkRunner::MakeThreadPool(1);
    std::vector<std::string> completed;
    pool->Submit([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // slow work, not a race
        return [&] { completed.push_back("slow"); };
    },
                 {});
    pool->Submit([&] { return [&] { completed.push_back("queued behind it"); }; }, {});
    // The wait covers the posting of completions, not their running: two are pending afterwards,
    // and the list fills at the next frame, in the order the jobs were submitted.
    EXPECT_TRUE(pool->WaitUntilIdle(std::chrono::seconds(10)));
    EXPECT_EQ(World->Queue().PendingCount(), 2u) << "both completions are in before the wait ends";
    Frames(1);
    EXPECT_EQ(completed, (std::vector<std::string>{"slow", "queued behind it"}));

    auto release = std::make_shared<std::atomic<bool>>(false);
    // A job may return a null completion when nothing is left to do on the main thread. The
    // explicit return type turns nullptr into one.
    pool->Submit([release]() -> WorkRunner::Completion {
        while (!*release) std::this_thread::yield();
        return nullptr;
    },
                 {});
    EXPECT_FALSE(pool->WaitUntilIdle(std::chrono::milliseconds(20))) << "a job that hangs does not hold the wait";
    *release = true;
    pool->Stop(std::chrono::seconds(10));
}

TEST_F(ServicesTest, TheInlineRunnerRunsAJobAtOnceAndItsCompletionAtTheQueuePoint) {
    auto runner = WorkRunner::MakeInline();
    bool ran = false, completed = false;
    // The job runs before Submit returns, but its completion still goes through the queue, so
    // callers see the same order as with a thread pool.
    runner->Submit([&] {
        ran = true;
        return [&] { completed = true; };
    },
                   {});
    EXPECT_TRUE(ran);
    EXPECT_FALSE(completed);
    Frames(1);
    EXPECT_TRUE(completed);
}

TEST_F(ServicesTest, TimersFollowTheirClockAndTheirOwner) {
    Target* target = MakeTarget();
    Target* gone = MakeTarget();
    std::vector<std::string> fired;
    Timers::After(0.5, Ref<Target>(target), [&] { fired.push_back("game"); });
    Timers::After(
        0.5, Ref<Target>(target), [&] { fired.push_back("real"); }, TimerClock::Real);
    Timers::After(
        0.1, Ref<Target>(gone), [&] { fired.push_back("gone"); }, TimerClock::Real);
    Timers::Id cancelled = Timers::After(
        0.1, Ref<Target>(nullptr), [&] { fired.push_back("cancelled"); }, TimerClock::Real);
    Timers::Cancel(cancelled);
    // Filled in once the second timer exists, and captured by reference so that the first can
    // cancel it. Both are due at 0.2 seconds, so this checks a cancel between two timers due
    // together.
    Timers::Id next = 0;
    Timers::After(
        0.2, Ref<Target>(target), [&] {
            fired.push_back("cancels the next");
            Timers::Cancel(next);
        },
        TimerClock::Real);
    next = Timers::After(
        0.2, Ref<Target>(target), [&] { fired.push_back("next"); }, TimerClock::Real);
    Destroy(&gone->GetGameObject());
    Time::SetTimeScale(0); // game time stands still
    Seconds(1);
    // One real second passes while game time stands still: the real timers fire in order of due
    // time, 0.2 before 0.5, and the game timer has not moved.
    EXPECT_EQ(fired, (std::vector<std::string>{"cancels the next", "real"}));
    Time::SetTimeScale(1);
    // 0.4 seconds of game time is short of the 0.5 the timer needs; the next 0.2 takes it past.
    Seconds(0.4f);
    EXPECT_EQ(fired.size(), 2u);
    Seconds(0.2f);
    EXPECT_EQ(fired, (std::vector<std::string>{"cancels the next", "real", "game"}));
    EXPECT_EQ(Timers::PendingCount(), 0u);
}

// Its routine stops at two waits, first for Ready and then for the end of the tween, and notes in
// Steps when it gets past each.
class Waiter : public Component {
public:
    std::vector<std::string> Steps;
    bool Ready = false;
    Tween Fade;
    Routine Run() {
        co_await WaitUntil([this] { return Ready; });
        Steps.push_back("ready at frame " + std::to_string(Time::FrameCount()));
        // The setter ignores the value, since the test needs just the half second the tween lasts.
        Fade = Tweens::Value(0, 1, 0.5f, [](float) {});
        co_await WaitForCompletion(Fade);
        Steps.push_back("faded");
    }
};

TEST_F(ServicesTest, ARoutineAwaitsAConditionAndATweensEnd) {
    Waiter* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Run());
    Frames(3);
    EXPECT_TRUE(waiter->Steps.empty());
    waiter->Ready = true;
    Frames(1);
    // Three frames passed before Ready was set, so the routine goes on in the fourth.
    EXPECT_EQ(waiter->Steps, (std::vector<std::string>{"ready at frame 4"}));
    // 0.45 seconds leaves the 0.5 second tween running; another 0.1 carries it past its end.
    Seconds(0.45f);
    EXPECT_EQ(waiter->Steps.size(), 1u) << "the tween still runs";
    Seconds(0.1f);
    EXPECT_EQ(waiter->Steps.back(), "faded");
}

// Services made through the world: one each, gone with the world, torn down newest first.
std::vector<std::string> teardown;
struct First {
    int Value = 0;
    ~First() { teardown.push_back("first"); }
};
// Asks for First from its own destructor. The value tells which one it got: 7 is the instance the
// test set, 0 would be a new one.
struct Second {
    ~Second() {
        teardown.push_back("second, first still there: " + std::to_string(World::Current().Get<First>().Value));
    }
};

TEST(WorldServices, AreMadeOnFirstUseKeptForTheWorldAndTornDownNewestFirst) {
    teardown.clear();
    {
        World world;
        world.Get<First>().Value = 7;
        world.Get<Second>();
        EXPECT_EQ(World::Current().Get<First>().Value, 7);
    }
    EXPECT_EQ(teardown, (std::vector<std::string>{"second, first still there: 7", "first"}));
    World fresh;
    EXPECT_EQ(fresh.Get<First>().Value, 0);
}

// Engine-style services name their place in the teardown; the rest are the game's.
struct TweensLike {
    // The constant in the type is what gives the service its place in the teardown; types without
    // it count as the game's.
    static constexpr Teardown TEARDOWN = Teardown::Tweens;
    ~TweensLike() { teardown.push_back("tweens"); }
};
struct ClockLike {
    static constexpr Teardown TEARDOWN = Teardown::Clocks;
    ~ClockLike() { teardown.push_back("clock"); }
};
// By the time this goes, the tweens service has been torn down, so asking for it makes a second
// one in the middle of the teardown.
struct ReachesTheTweens {
    ~ReachesTheTweens() {
        teardown.push_back("game, reaching the tweens");
        World::Current().Get<TweensLike>();
    }
};

TEST(WorldServices, AreTornDownByTheirPlaceNewestFirstWithinItAndSoIsOneMadeDuringTheTeardown) {
    teardown.clear();
    {
        World world;
        world.Get<ClockLike>();
        world.Get<First>();
        world.Get<TweensLike>();
        world.Get<ReachesTheTweens>();
    }
    // The place comes before age: the clock was made first and goes last. Among the game's
    // services the newer ReachesTheTweens goes before First, and the tweens service it brought
    // back goes straight after it, ahead of First.
    EXPECT_EQ(teardown, (std::vector<std::string>{"tweens", "game, reaching the tweens", "tweens", "first", "clock"}));
}

struct ReadsItselfWhileItGoes {
    int Value = 0;
    ~ReadsItselfWhileItGoes() {
        // Logs just once: the instance made in the second world finds the log filled and leaves it
        // alone.
        if (teardown.empty()) teardown.push_back("reads itself: " + std::to_string(World::Current().Get<ReadsItselfWhileItGoes>().Value));
    }
};

TEST(WorldServices, AServiceReachesItselfWhileItGoesAndANewWorldInTheOldOnesPlaceFindsNoneOfTheOldOnes) {
    teardown.clear();
    // An optional keeps its value in place, so reset and emplace build the second world at the
    // address of the first. Services looked up by address alone would then turn up again.
    std::optional<World> world(std::in_place);
    world->Get<ReadsItselfWhileItGoes>().Value = 7;
    World* before = &*world;
    world.reset();
    EXPECT_EQ(teardown, (std::vector<std::string>{"reads itself: 7"}));
    world.emplace();
    ASSERT_EQ(&*world, before);
    EXPECT_EQ(world->Get<ReadsItselfWhileItGoes>().Value, 0);
}

TEST(WorldServices, AScenesBuilderIsGoneWithTheWorldItWasRegisteredIn) {
    {
        World world;
        Engine::SceneManager::Register("Only here", [] {});
        EXPECT_TRUE(Engine::SceneManager::IsRegistered("Only here"));
    }
    World fresh;
    EXPECT_FALSE(Engine::SceneManager::IsRegistered("Only here"));
}

TEST_F(ServicesTest, TwoFilesPrivateServiceTypesOfOneNameAreTwoServices) {
    World::Current().Get<FilePrivateState>().Count = 7;
    EXPECT_EQ(OtherFilesPrivateState(), "other file");
    EXPECT_EQ(World::Current().Get<FilePrivateState>().Count, 7);
}

TEST_F(ServicesTest, TheWallClockMovesAndIsBackToRealTimeInANewWorld) {
    auto start = WallClock::Now();
    WallClock::Advance(std::chrono::hours(25));
    auto moved = WallClock::Now() - start;
    EXPECT_GE(moved, std::chrono::hours(25));
    // The minute of slack covers the real time that passes between the two readings.
    EXPECT_LT(moved, std::chrono::hours(25) + std::chrono::minutes(1));
    // 365 days after the start of 1970, which was not a leap year, gives the first day of 1971.
    WallClock::Set(WallClock::TimePoint(std::chrono::hours(24 * 365)));
    EXPECT_EQ(WallClock::Format(WallClock::Now()).substr(0, 10), "1971-01-01");
    World.reset();
    World.emplace();
    EXPECT_LT(WallClock::Now() - std::chrono::system_clock::now(), std::chrono::minutes(1));
}

} // namespace
