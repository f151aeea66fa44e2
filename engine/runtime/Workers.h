#pragma once
#include <chrono>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace Engine {

// Blocking work (fetches, file I/O) off the main thread. A job runs on a worker and returns its
// completion, which runs on the main thread at the frame's main-thread point, unless its owner
// is gone by then:
//   Workers::Run(Ref(this), [url] { auto body = Fetch(url); return [body] { Apply(body); }; });
// A build without threads installs the inline runner: the same jobs, run at once on the caller.
// A job never waits for the main thread, which may be waiting for it (WaitUntilIdle).
class WorkRunner {
public:
    using Completion = std::function<void()>;
    using Job = std::function<Completion()>;
    virtual ~WorkRunner() = default;
    virtual void Submit(Job job, ObjectId owner) = 0;
    // Waits at most `bound` for running jobs, drops queued ones; what still runs is abandoned and
    // its completion dropped.
    virtual void Stop(std::chrono::milliseconds bound) = 0;
    // Waits at most `bound` until no job is queued or running, so every completion is posted;
    // false when the bound ran out first.
    virtual bool WaitUntilIdle(std::chrono::milliseconds bound) = 0;

    static std::unique_ptr<WorkRunner> MakeThreadPool(int threads);
    static std::unique_ptr<WorkRunner> MakeInline();
};

class Workers {
public:
    static constexpr int THREADS = 2;
    static constexpr std::chrono::milliseconds QUIT_BOUND{1000};

    template <typename T> static void Run(const Ref<T>& owner, WorkRunner::Job job) { Submit(std::move(job), owner.Id()); }
    static void Run(WorkRunner::Job job) { Submit(std::move(job), {}); }
    static bool WaitUntilIdle(std::chrono::milliseconds bound);

private:
    static void Submit(WorkRunner::Job job, ObjectId owner);
};

} // namespace Engine
