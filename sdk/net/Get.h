#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/net/FetchSource.h"

namespace Net {

struct GetLimits {
    std::chrono::milliseconds ConnectTimeout{10000}; // HTTP only
    std::chrono::milliseconds TotalTimeout{20000};   // the whole read, of a file too
    size_t MaxBytes = 1 << 20;
};

struct GetRequest {
    FetchSource Source;
    std::string IfNoneMatch;          // the ETag of the copy held, or empty
    std::string PostBody;             // sent by POST when not empty (HTTP only)
    std::vector<std::string> Headers; // more request headers, "Name: value"
    GetLimits Limits;
    std::shared_ptr<std::atomic<bool>> Cancel; // set: a transfer in flight gives up at once
};

struct GetResult {
    bool Answered = false; // a response came; otherwise Problem says why not
    long Status = 0;       // the HTTP status; 200 for a file that was read
    std::string Body;
    std::string ETag;
    std::string RetryAfter;
    std::string Problem;
    bool TooLarge = false; // refused for being over MaxBytes
};

// Reads the document without blocking the caller. `finish` runs once, where the transfer ended
// (a worker thread, or the main thread in the browser), and returns what then runs on the main
// thread; both are dropped when the engine world is gone.
using GetFinish = std::function<std::function<void()>(GetResult)>;
void StartGet(GetRequest request, GetFinish finish);

// Why a transfer failed that did not end within its time limit.
std::string TimedOut(const GetLimits& limits);

// The HTTP half, one per platform: libcurl on the desktop, the browser's fetch on the web.
void StartHttpGet(GetRequest request, GetFinish finish);

} // namespace Net
