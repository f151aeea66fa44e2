/*
 * Gathers callbacks in a locked list and runs them in batches. MainThread copies the installed
 * queue's pointer under one mutex, then posts under the queue's own, so the two are not held
 * together. With no queue installed, a post is dropped.
 */
#include "engine/runtime/MainThread.h"

#include "engine/core/Guard.h"

namespace Engine {

void MainQueue::Post(std::function<void()> callback, ObjectId owner) {
    std::lock_guard<std::mutex> guard(_lock);
    if (_closed || !callback) return;
    _pending.push_back({std::move(callback), owner});
}

void MainQueue::RunQueued() {
    std::vector<Entry> due;
    {
        std::lock_guard<std::mutex> guard(_lock);
        // Taking the whole list lets the callbacks run with the lock free, so one that posts again
        // does not deadlock.
        due.swap(_pending);
    }
    for (Entry& entry : due) {
        // An earlier callback may have destroyed a later one's owner, so look right before each.
        if (!entry.Owner.IsNone() && !ObjectDB::IsAlive(entry.Owner)) continue;
        Guard("a main-thread callback", entry.Callback);
    }
}

void MainQueue::Close() {
    // Declared before the guard, so it is destroyed after the unlock and the captures' destructors
    // run without the lock.
    std::vector<Entry> dropped;
    std::lock_guard<std::mutex> guard(_lock);
    _closed = true;
    dropped.swap(_pending);
}

size_t MainQueue::PendingCount() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _pending.size();
}

namespace {
std::mutex currentLock;
std::shared_ptr<MainQueue>& current() {
    static std::shared_ptr<MainQueue> queue; // empty again before main returns
    return queue;
}
} // namespace

std::shared_ptr<MainQueue> MainThread::Queue() {
    std::lock_guard<std::mutex> guard(currentLock);
    return current();
}

void MainThread::Install(std::shared_ptr<MainQueue> queue) {
    std::lock_guard<std::mutex> guard(currentLock);
    current() = std::move(queue);
}

void MainThread::Post(std::function<void()> callback) { PostOwned({}, std::move(callback)); }

void MainThread::PostOwned(ObjectId owner, std::function<void()> callback) {
    if (auto queue = Queue()) queue->Post(std::move(callback), owner);
}

} // namespace Engine
