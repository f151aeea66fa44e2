#include "sdk/net/Get.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/files/RegularFile.h"
#include "engine/runtime/Workers.h"

namespace Net {
namespace {
using Clock = std::chrono::steady_clock;

// How often a read that waits for data looks whether it was cancelled.
constexpr std::chrono::milliseconds CANCEL_CHECK{100};

// A file can be as slow as a server (a pipe stands in for one in tests), so its read keeps the
// same time limit and gives up when cancelled; opened without blocking, so a pipe nobody writes
// cannot hold the open. A link, a directory or a device is refused.
GetResult ReadFile(const GetRequest& request) {
    const Clock::time_point deadline = Clock::now() + request.Limits.TotalTimeout;
    GetResult result;
    const std::string& path = request.Source.Path;
    auto failed = [&](std::string problem) {
        result.Problem = std::move(problem);
        return result;
    };
    std::string problem;
    const Engine::FileDescriptor file = Engine::OpenToRead(path, Engine::FileKinds::RegularOrPipe, problem);
    if (!file) return failed(path + " " + problem);
    std::string body;
    char chunk[16 << 10];
    for (;;) {
        if (request.Cancel && request.Cancel->load()) return failed("cancelled");
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return failed(TimedOut(request.Limits));
        pollfd readable{file.Get(), POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(std::min(left, CANCEL_CHECK).count()));
        if (ready < 0 && errno != EINTR) return failed("cannot read " + path);
        if (ready <= 0) continue;
        const ssize_t got = ::read(file.Get(), chunk, sizeof chunk);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (got < 0) return failed("cannot read " + path);
        if (got == 0) break;
        if (body.size() + static_cast<size_t>(got) > request.Limits.MaxBytes) {
            result.TooLarge = true;
            return failed("the document is larger than " + std::to_string(request.Limits.MaxBytes) + " bytes");
        }
        body.append(chunk, static_cast<size_t>(got));
    }
    result.Answered = true;
    result.Status = 200;
    result.Body = std::move(body);
    return result;
}
} // namespace

std::string TimedOut(const GetLimits& limits) {
    return "no complete answer within " + std::to_string(double(limits.TotalTimeout.count()) / 1000).substr(0, 4) + " s";
}

void StartGet(GetRequest request, GetFinish finish) {
    if (request.Source.Kind != FetchSource::Scheme::File) {
        StartHttpGet(std::move(request), std::move(finish));
        return;
    }
    Engine::Workers::Run([request = std::move(request), finish = std::move(finish)] { return finish(ReadFile(request)); });
}

} // namespace Net
