#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// Callbacks that any thread hands to the main thread. The runtime runs them at one point of the
// frame (see Runtime.h), oldest first; a callback posted while they run waits for the next frame.
// A callback bound to an owner is dropped when the owner is gone by then. Once closed (the world
// is torn down), posting does nothing.
class MainQueue {
public:
    void Post(std::function<void()> callback, ObjectId owner = {});
    void RunQueued(); // main thread only
    void Close();
    size_t PendingCount() const;

private:
    struct Entry {
        std::function<void()> Callback;
        ObjectId Owner; // none: always runs
    };
    mutable std::mutex _lock;
    std::vector<Entry> _pending;
    bool _closed = false;
};

// The queue of the current world, for any thread. Take a Ref on the main thread and pass it in;
// a Ref is only read on the main thread, when the callback is about to run.
class MainThread {
public:
    static void Post(std::function<void()> callback);
    template <typename T> static void Post(const Ref<T>& owner, std::function<void()> callback) {
        PostOwned(owner.Id(), std::move(callback));
    }
    // For code that outlives a frame on another thread (workers): posting through it stays safe
    // after the world is gone.
    static std::shared_ptr<MainQueue> Queue();

private:
    friend class World;
    static void PostOwned(ObjectId owner, std::function<void()> callback);
    static void Install(std::shared_ptr<MainQueue> queue);
};

} // namespace Engine
