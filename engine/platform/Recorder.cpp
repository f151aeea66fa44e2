/*
 * Appends records to a list held by the current World, which Count and Report then walk in the
 * order of the calls.
 */
#include "engine/platform/Recorder.h"

#include <algorithm>
#include <sstream>

#include "engine/runtime/World.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {
struct Records {
    std::vector<Recorder::Record> All;
};
std::vector<Recorder::Record>& records() { return World::Current().Get<Records>().All; }
} // namespace

void Recorder::Add(std::string kind, std::string detail) {
    records().push_back({std::move(kind), std::move(detail), Time::TimeSinceStart()});
}

// An empty detail matches every record of the kind: after ("sound", "a") and ("sound", "b"),
// Count("sound") is 2 and Count("sound", "b") is 1.
size_t Recorder::Count(const std::string& kind, const std::string& detail) {
    const auto& all = records();
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const Record& record) {
        return record.Kind == kind && (detail.empty() || record.Detail == detail);
    }));
}

// This is the live list, so a later Add or Clear can invalidate iterators into it.
const std::vector<Recorder::Record>& Recorder::Records() { return records(); }

void Recorder::Clear() { records().clear(); }

std::string Recorder::Report() {
    std::ostringstream out;
    out << "records:\n";
    for (const auto& record : records())
        out << "  " << record.Time << " " << record.Kind << (record.Detail.empty() ? "" : " " + record.Detail) << "\n";
    return out.str();
}

} // namespace Engine
