#pragma once
#include <chrono>
#include <functional>
#include <string>

// Runs the usage-event queue's file writes one after another in the order handed in, on a worker,
// so a frame never waits on the disk (a rewrite and its sync cost about a frame). A write gets
// copies only. A build without threads runs each at once, on the caller. The host that copies the
// file on (AnalyticsQueue::SetOnWritten) is told on the main thread once the writes reach the file,
// and a write's failure is logged there too.
class AnalyticsQueueWriter {
public:
    // One write; returns why it failed (a phrase after the path), or empty.
    using Write = std::function<std::string()>;

    static void Hand(Write write);
    // Waits at most `bound` until every write handed in has ended; false, with one line, when the
    // bound ran out first.
    static bool Wait(std::chrono::milliseconds bound);
    // True once after a write failed: the file may lack what was handed in before, and is best
    // written anew.
    static bool TakeFailure();
    static void SetOnWritten(std::function<void()> onWritten);
};
