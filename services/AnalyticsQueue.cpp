/*
 * Keeps the waiting events in memory and mirrors them to a line-based file through
 * AnalyticsQueueWriter. Push adds to memory, Persist appends the new entries, and MarkBatch and
 * Ack append lines of their own; Open replays these lines to restore the state. Each change is
 * made in memory before its write is handed on, so Rewrite can produce the whole file from memory
 * at any point. Open has to come before the other calls, as it sets the path.
 */
#include "services/AnalyticsQueue.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/files/RegularFile.h"
#include "services/AnalyticsQueueWriter.h"

namespace {
constexpr size_t MAX_FILE_BYTES = 64 << 20;
} // namespace

void AnalyticsQueue::SetOnWritten(std::function<void()> callback) { AnalyticsQueueWriter::SetOnWritten(std::move(callback)); }

std::string AnalyticsQueue::ReplaceSynced(const std::filesystem::path& path, const std::string& text) {
    std::string problem;
    if (Engine::ReplaceFile(
            path, [&](std::FILE* file) { return std::fputs(text.c_str(), file) < 0 ? "cannot write" : ""; }, problem))
        return "";
    // The path leads the text because the writer logs it after a prefix of its own.
    return path.string() + " " + problem;
}

void AnalyticsQueue::Open(std::filesystem::path path) {
    _path = std::move(path);
    _waiting.clear();
    _unpersisted = 0;
    _lastSeq = _acked = _dropped = 0;
    _fileLines = 0;
    _openBatch.reset();
    AnalyticsQueueWriter::Wait(WRITER_BOUND); // a queue before may still write the file
    std::error_code missing;
    if (!std::filesystem::exists(_path, missing)) return;
    std::string problem;
    auto text = Engine::ReadRegularFile(_path, MAX_FILE_BYTES, problem);
    if (!text) {
        Engine::Diagnostics::Error("analytics queue: " + _path.string() + " " + problem + "; starting empty");
        Rewrite();
        return;
    }
    size_t bad = 0, start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        // A last line without its newline is read up to the end of the text; `start` then lies
        // past the end and the loop stops.
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        start = end + 1;
        // With exceptions off, a broken line gives a discarded value, which is no object and falls
        // through to the bad count.
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_object() && json.contains("ack") && json["ack"].is_number_unsigned()) {
            _acked = std::max(_acked, json["ack"].get<uint64_t>());
        } else if (json.is_object() && json.contains("batch") && json["batch"].is_array() && json["batch"].size() == 2 &&
                   json["batch"][0].is_number_unsigned() && json["batch"][1].is_number_unsigned()) {
            // A later batch line replaces an earlier one, so the newest mark counts.
            _openBatch = std::pair{json["batch"][0].get<uint64_t>(), json["batch"][1].get<uint64_t>()};
        } else if (json.is_object() && json.contains("seq") && json["seq"].is_number_unsigned()) {
            const uint64_t seq = json["seq"].get<uint64_t>();
            _waiting.push_back({seq, std::move(line)});
            _lastSeq = std::max(_lastSeq, seq);
        } else if (!line.empty()) {
            ++bad; // a line cut short by a kill, say
        }
    }
    if (bad) Engine::Diagnostics::Info("analytics queue: skipped " + std::to_string(bad) + " unreadable line(s)");
    // A file that holds just {"ack":120} still gives 120 here, so the next event is 121 and no
    // acknowledged number is used again.
    _lastSeq = std::max(_lastSeq, _acked);
    // Done after the loop, since an ack stands behind the events it covers.
    std::erase_if(_waiting, [this](const Entry& entry) { return entry.Seq <= _acked; });
    if (_openBatch && _openBatch->second <= _acked) _openBatch.reset();
    Trim();
    Rewrite(); // what was acknowledged goes from the file too
}

void AnalyticsQueue::Push(uint64_t seq, std::string line) {
    _lastSeq = std::max(_lastSeq, seq);
    _waiting.push_back({seq, std::move(line)});
    ++_unpersisted;
    Trim();
}

void AnalyticsQueue::Trim() {
    while (_waiting.size() > CAP) {
        // The unpersisted entries are the newest, so the oldest is one of them only when all are.
        // With 3 waiting and 3 unpersisted the count falls to 2; with 2 unpersisted the front is
        // in the file already and the count stays.
        if (_unpersisted == _waiting.size()) --_unpersisted;
        _waiting.pop_front();
        ++_dropped;
    }
}

void AnalyticsQueue::Append(std::string lines) {
    // The lines can be left out here: callers update the members first, so Rewrite includes what
    // they wanted appended.
    if (AnalyticsQueueWriter::TakeFailure()) return Rewrite();
    AnalyticsQueueWriter::Hand([path = _path, lines = std::move(lines)]() -> std::string {
        std::FILE* file = std::fopen(path.c_str(), "ab");
        bool written = file && std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
        // fclose flushes the buffer and may be what fails, so its result counts. It stands first
        // in the condition so that the file is closed after a short write too.
        if (file) written = std::fclose(file) == 0 && written;
        return written ? "" : "cannot append to " + path.string();
    });
}

void AnalyticsQueue::Persist() {
    if (_unpersisted == 0) return;
    // With CAP at 10000, a file of 19995 lines and 10 new events would pass 20000, so it is
    // written anew.
    if (_fileLines + _unpersisted > 2 * CAP) return Rewrite(); // long offline: the file holds what waits, no more
    std::string lines;
    // With 60 waiting and 10 unpersisted this takes entries 50 to 59.
    for (size_t i = _waiting.size() - _unpersisted; i < _waiting.size(); ++i) lines += _waiting[i].Line + '\n';
    // Both counters change before Append, which may turn into a Rewrite that sets them itself.
    _fileLines += _unpersisted;
    _unpersisted = 0;
    Append(std::move(lines));
}

void AnalyticsQueue::Rewrite() {
    std::string text = nlohmann::json{{"ack", _acked}}.dump() + '\n';
    if (_openBatch) text += nlohmann::json{{"batch", {_openBatch->first, _openBatch->second}}}.dump() + '\n';
    for (const Entry& entry : _waiting) text += entry.Line + '\n';
    // The 2 stands for the ack and batch lines and is counted without an open batch too; the
    // number only decides when Persist rewrites.
    _fileLines = _waiting.size() + 2;
    _unpersisted = 0;
    ReplaceWith(std::move(text));
}

void AnalyticsQueue::MarkBatch(uint64_t first, uint64_t last) {
    _openBatch = std::pair{first, last};
    ++_fileLines;
    Append(nlohmann::json{{"batch", {first, last}}}.dump() + '\n');
}

void AnalyticsQueue::Ack(uint64_t seq) {
    // The maximum keeps the ack from going back when a lower number comes in.
    _acked = std::max(_acked, seq);
    while (!_waiting.empty() && _waiting.front().Seq <= _acked) {
        if (_unpersisted == _waiting.size()) --_unpersisted;
        _waiting.pop_front();
    }
    if (_openBatch && _openBatch->second <= _acked) _openBatch.reset();
    std::string ack = nlohmann::json{{"ack", _acked}}.dump() + '\n';
    // While events wait, one appended line is enough, as Open filters out what it covers.
    if (!_waiting.empty()) {
        ++_fileLines;
        return Append(std::move(ack));
    }
    _fileLines = 1;
    ReplaceWith(std::move(ack)); // nothing waits: the file shrinks to the ack
}

void AnalyticsQueue::ReplaceWith(std::string text) {
    // The write holds copies and never touches the queue, which may have changed or been replaced
    // by the time the worker runs it.
    AnalyticsQueueWriter::Hand([replace = _replace, path = _path, text = std::move(text)] { return replace(path, text); });
}

void AnalyticsQueue::Clear() {
    _waiting.clear();
    _unpersisted = 0;
    _lastSeq = _acked = _dropped = 0;
    _openBatch.reset();
    _fileLines = 0;
    // Removal goes through the writer too, behind the writes handed in earlier, which could
    // otherwise create the file again after it was gone.
    AnalyticsQueueWriter::Hand([path = _path] {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return std::string();
    });
    AnalyticsQueueWriter::Wait(WRITER_BOUND);
}
