/*
 * Runs jobs on pool threads or inline on the caller and posts what they return to the main-thread
 * queue. Submit appends to a deque, a sleeping WorkLoop takes the front job and runs it unlocked,
 * and its completion goes out with the job's owner. One mutex guards the deque, the busy count and
 * the stop flag. A runner takes the installed queue when it is built, so World installs the queue
 * first.
 */
#include "engine/runtime/Workers.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/World.h"

namespace Engine {
namespace {

// Runs a job; an exception becomes one error line on the main thread instead of a lost thread.
WorkRunner::Completion RunGuarded(const WorkRunner::Job& job) {
    try {
        return job();
    } catch (const std::exception& error) {
        // Copied because the exception object may be gone by the time the completion runs.
        std::string what = error.what();
        return [what] { Diagnostics::Error("exception in a worker job: " + what); };
    } catch (...) {
        return [] { Diagnostics::Error("unknown exception in a worker job"); };
    }
}

// Shared with the threads, so a thread abandoned at quit never reads freed memory.
struct PoolState {
    std::mutex Lock;
    std::condition_variable Wake;
    std::condition_variable Idle;
    struct Queued {
        WorkRunner::Job Job;
        ObjectId Owner;
    };
    std::deque<Queued> Jobs;
    // Jobs taken from the deque and not yet finished, counted under Lock.
    int Busy = 0;
    bool Stopping = false;
    std::shared_ptr<MainQueue> Completions;
};

void WorkLoop(std::shared_ptr<PoolState> state) {
    std::unique_lock<std::mutex> lock(state->Lock);
    for (;;) {
        state->Wake.wait(lock, [&] { return state->Stopping || !state->Jobs.empty(); });
        // Checked before the deque, so a stop wins over jobs still queued.
        if (state->Stopping) return;
        PoolState::Queued next = std::move(state->Jobs.front());
        state->Jobs.pop_front();
        ++state->Busy;
        lock.unlock();
        WorkRunner::Completion done = RunGuarded(next.Job);
        next.Job = nullptr; // its captures go here, off the main thread
        // Posted before Busy drops, so a waiter that sees the pool idle finds the completion
        // already queued.
        if (done) state->Completions->Post(std::move(done), next.Owner);
        lock.lock();
        --state->Busy;
        state->Idle.notify_all();
    }
}

class ThreadPool : public WorkRunner {
public:
    explicit ThreadPool(int threads) : _state(std::make_shared<PoolState>()) {
        // The state holds its own share of the queue, so a detached thread can still post to it
        // after the world has let go.
        _state->Completions = MainThread::Queue();
        for (int i = 0; i < threads; ++i) _threads.emplace_back(WorkLoop, _state);
    }
    ~ThreadPool() override { Stop(std::chrono::milliseconds(0)); }

    void Submit(Job job, ObjectId owner) override {
        std::lock_guard<std::mutex> guard(_state->Lock);
        if (_state->Stopping) return;
        _state->Jobs.push_back({std::move(job), owner});
        _state->Wake.notify_one();
    }

    void Stop(std::chrono::milliseconds bound) override {
        // A second call, such as the destructor's after an explicit Stop, ends here.
        if (_threads.empty()) return;
        // Outlives the locked block, so the captures of unrun jobs are destroyed without the lock.
        std::deque<PoolState::Queued> dropped;
        bool idle;
        {
            std::unique_lock<std::mutex> lock(_state->Lock);
            _state->Stopping = true;
            dropped.swap(_state->Jobs);
            _state->Wake.notify_all();
            idle = _state->Idle.wait_for(lock, bound, [&] { return _state->Busy == 0; });
        }
        for (std::thread& thread : _threads) {
            if (idle) thread.join();
            else thread.detach(); // still inside a job; it ends on its own and posts nowhere
        }
        if (!idle) Diagnostics::Error("quit abandoned worker jobs that were still running");
        _threads.clear();
    }

    bool WaitUntilIdle(std::chrono::milliseconds bound) override {
        std::unique_lock<std::mutex> lock(_state->Lock);
        // Both counts matter: with two jobs on two threads the deque is empty while Busy is still
        // 2.
        return _state->Idle.wait_for(lock, bound, [&] { return _state->Stopping || (_state->Busy == 0 && _state->Jobs.empty()); });
    }

private:
    std::shared_ptr<PoolState> _state;
    std::vector<std::thread> _threads;
};

class InlineRunner : public WorkRunner {
public:
    void Submit(Job job, ObjectId owner) override {
        if (_stopped) return;
        // The job has finished when Submit returns, but its completion still waits for the queue's
        // next run, as with the pool.
        if (Completion done = RunGuarded(job)) _completions->Post(std::move(done), owner);
    }
    void Stop(std::chrono::milliseconds) override { _stopped = true; }
    bool WaitUntilIdle(std::chrono::milliseconds) override { return true; }

private:
    std::shared_ptr<MainQueue> _completions = MainThread::Queue();
    bool _stopped = false;
};

} // namespace

std::unique_ptr<WorkRunner> WorkRunner::MakeThreadPool(int threads) { return std::make_unique<ThreadPool>(threads); }
std::unique_ptr<WorkRunner> WorkRunner::MakeInline() { return std::make_unique<InlineRunner>(); }

void Workers::Submit(WorkRunner::Job job, ObjectId owner) { World::Current().Work().Submit(std::move(job), owner); }
bool Workers::WaitUntilIdle(std::chrono::milliseconds bound) { return World::Current().Work().WaitUntilIdle(bound); }

} // namespace Engine
