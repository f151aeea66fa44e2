#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// The events waiting to leave the device, in an append-only file of their own (never the
// player's record): one event a line, a {"batch":[first,last]} line when a batch first leaves and
// an {"ack":N} line once every event up to sequence N is delivered or dropped. Opening keeps what
// follows the last ack and writes the file anew with only that, as it does once nothing waits
// (the last ack alone, which keeps the sequence going) or the file has grown past twice the cap.
// The file is written by the AnalyticsQueueWriter, in order, off the main thread; the queue in
// memory is always ahead of it.
class AnalyticsQueue {
public:
    static constexpr size_t CAP = 10000; // past this many the oldest go, and are counted
    // How long the main thread waits for the writer when it must be sure of the file.
    static constexpr std::chrono::milliseconds WRITER_BOUND{1000};

    // Writes `text` as the whole file at `path`, synced; returns why it could not, or empty.
    using FileReplacer = std::function<std::string(const std::filesystem::path& path, const std::string& text)>;
    static std::string ReplaceSynced(const std::filesystem::path& path, const std::string& text);

    AnalyticsQueue() = default;
    explicit AnalyticsQueue(FileReplacer replace) : _replace(std::move(replace)) {}

    struct Entry {
        uint64_t Seq = 0;
        std::string Line; // the event's JSON, one line
    };

    // Reads what `path` holds (a missing file is an empty queue; a bad line is skipped with one
    // line), once the writes handed on before have ended.
    void Open(std::filesystem::path path);
    uint64_t LastSeq() const { return _lastSeq; }
    // Held in memory until Persist.
    void Push(uint64_t seq, std::string line);
    // Has what Push added since the last call appended. A write that failed (one line) has the
    // next one write the file anew.
    void Persist();
    size_t Unpersisted() const { return _unpersisted; }
    const std::deque<Entry>& Waiting() const { return _waiting; }
    // The batch that left before a restart and was not acknowledged, to be sent again as it was.
    std::optional<std::pair<uint64_t, uint64_t>> OpenBatch() const { return _openBatch; }
    void MarkBatch(uint64_t first, uint64_t last);
    // Everything up to `seq` is gone from the queue, for good.
    void Ack(uint64_t seq);
    // The events dropped past the cap and not yet reported; Reported takes away what a batch told.
    uint64_t Dropped() const { return _dropped; }
    void Reported(uint64_t dropped) { _dropped -= dropped < _dropped ? dropped : _dropped; }
    // Removes the file and everything queued, and waits until the file is gone.
    void Clear();
    // Called on the main thread after changes reach the file, for a host that must copy it on
    // (the browser's storage).
    static void SetOnWritten(std::function<void()> onWritten);

private:
    // Appends `lines`, or writes the file anew after a write that failed.
    void Append(std::string lines);
    void ReplaceWith(std::string text);
    // The file as the queue is now: the last ack, the open batch, what waits.
    void Rewrite();
    void Trim();

    FileReplacer _replace = ReplaceSynced;
    std::filesystem::path _path;
    std::deque<Entry> _waiting;
    size_t _unpersisted = 0; // the newest entries of _waiting not yet in the file
    uint64_t _lastSeq = 0;
    uint64_t _acked = 0;
    uint64_t _dropped = 0;
    size_t _fileLines = 0;
    std::optional<std::pair<uint64_t, uint64_t>> _openBatch;
};
