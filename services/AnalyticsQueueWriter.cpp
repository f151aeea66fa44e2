#include "services/AnalyticsQueueWriter.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Workers.h"
#include "engine/runtime/World.h"

namespace {
std::function<void()> onWritten; // main thread only

// Shared with the worker job, which may outlive the world at a quit that could not wait.
struct Writes {
    std::mutex Lock;
    std::condition_variable Ended;
    std::deque<AnalyticsQueueWriter::Write> Pending;
    bool Draining = false; // a job is queued or running, which takes every write handed in meanwhile
    bool Failed = false;
};

struct Held {
    std::shared_ptr<Writes> Shared = std::make_shared<Writes>();
};
Writes& Current() { return *Engine::World::Current().Get<Held>().Shared; }

void Told(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) Engine::Diagnostics::Error("analytics queue: " + problem);
    if (onWritten) onWritten();
}

// One job at a time on the workers keeps the writes in order, however many threads they have.
// Each round's news is posted before the job counts as ended, so a main thread that waited for the
// writer finds it in its next frame. Run at once on the caller (no threads), the host is told
// before the caller goes on, as a page that is hiding may never reach the next frame.
void Drain(Writes& writes, Engine::MainQueue& mainQueue, bool onCaller) {
    std::unique_lock<std::mutex> lock(writes.Lock);
    while (!writes.Pending.empty()) {
        std::vector<std::string> problems;
        while (!writes.Pending.empty()) {
            AnalyticsQueueWriter::Write next = std::move(writes.Pending.front());
            writes.Pending.pop_front();
            lock.unlock();
            std::string problem = next();
            next = nullptr; // its copy of the text goes here, off the main thread
            lock.lock();
            if (!problem.empty()) {
                writes.Failed = true;
                problems.push_back(std::move(problem));
            }
        }
        lock.unlock();
        if (onCaller) Told(problems);
        else mainQueue.Post([problems = std::move(problems)] { Told(problems); });
        lock.lock(); // what was handed in meanwhile is this job's too
    }
    writes.Draining = false;
    writes.Ended.notify_all();
}
} // namespace

void AnalyticsQueueWriter::Hand(Write write) {
    auto shared = Engine::World::Current().Get<Held>().Shared;
    bool start;
    {
        std::lock_guard<std::mutex> guard(shared->Lock);
        shared->Pending.push_back(std::move(write));
        start = !std::exchange(shared->Draining, true);
    }
    if (!start) return;
    Engine::Workers::Run([shared, mainQueue = Engine::MainThread::Queue(), caller = std::this_thread::get_id()] {
        Drain(*shared, *mainQueue, std::this_thread::get_id() == caller);
        return Engine::WorkRunner::Completion();
    });
}

bool AnalyticsQueueWriter::Wait(std::chrono::milliseconds bound) {
    Writes& writes = Current();
    std::unique_lock<std::mutex> lock(writes.Lock);
    if (writes.Ended.wait_for(lock, bound, [&] { return !writes.Draining; })) return true;
    Engine::Diagnostics::Error("analytics queue: the file's writes did not end within " + std::to_string(bound.count()) + " ms");
    return false;
}

bool AnalyticsQueueWriter::TakeFailure() {
    Writes& writes = Current();
    std::lock_guard<std::mutex> guard(writes.Lock);
    return std::exchange(writes.Failed, false);
}

void AnalyticsQueueWriter::SetOnWritten(std::function<void()> callback) { onWritten = std::move(callback); }
