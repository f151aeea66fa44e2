// The main thread's share of the usage-event queue's file work, on this machine's disk: the
// append of ten events (each PersistEvents) and the acknowledgement that empties the queue (each
// delivered batch when events are sparse, as in play), which writes the file anew. The writer's
// work off the main thread is not timed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/runtime/World.h"
#include "services/AnalyticsQueue.h"
#include "services/AnalyticsQueueWriter.h"

namespace {
constexpr int BATCH = 50;
const std::string LINE(300, 'e'); // about one event's JSON

struct QueueOnDisk {
    QueueOnDisk() : Dir(std::filesystem::temp_directory_path() / ("analytics-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(Dir);
        Queue.Open(Dir / "queue.ndjson");
    }
    ~QueueOnDisk() {
        AnalyticsQueueWriter::Wait(std::chrono::seconds(10));
        std::filesystem::remove_all(Dir);
    }
    // As in play, where the disk has long been idle when the next batch's answer comes.
    void Settle() { AnalyticsQueueWriter::Wait(std::chrono::seconds(10)); }
    void Push(int count) {
        for (int i = 0; i < count; ++i) Queue.Push(Queue.LastSeq() + 1, LINE);
    }

    Engine::World World;
    std::filesystem::path Dir;
    AnalyticsQueue Queue;
};

void QueueAppendTen(benchmark::State& state) {
    QueueOnDisk disk;
    for (auto _ : state) {
        state.PauseTiming();
        if (disk.Queue.Waiting().size() >= 1000) disk.Queue.Ack(disk.Queue.LastSeq()); // the file stays small
        disk.Push(10);
        disk.Settle();
        state.ResumeTiming();
        disk.Queue.Persist();
    }
}
// Fixed counts: the untimed part of each round (a sync) outweighs the timed one.
BENCHMARK(QueueAppendTen)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void QueueAckEmptying(benchmark::State& state) {
    QueueOnDisk disk;
    for (auto _ : state) {
        state.PauseTiming();
        const uint64_t first = disk.Queue.LastSeq() + 1;
        disk.Push(BATCH);
        disk.Queue.Persist();
        disk.Queue.MarkBatch(first, disk.Queue.LastSeq());
        disk.Settle();
        state.ResumeTiming();
        disk.Queue.Ack(disk.Queue.LastSeq());
    }
}
BENCHMARK(QueueAckEmptying)->Unit(benchmark::kMicrosecond)->Iterations(2000);
} // namespace

BENCHMARK_MAIN();
