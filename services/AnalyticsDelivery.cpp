/*
 * Gathers logged events in a persistent queue and posts them to a collector in batches. Log
 * numbers an event and pushes it; Update and Flush have the queue written and let SendIfDue decide
 * whether a batch leaves. Send marks the batch and starts the post, and the answer comes back
 * through Ended, where Judge turns the status into an acknowledgement or a wait. They share one
 * State per engine world, which Start replaces as a whole, so Start has to come first.
 */
#include "services/AnalyticsDelivery.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Log.h"
#include "engine/files/RegularFile.h"
#include "engine/runtime/World.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "sdk/firebase/Analytics.h"
#include "sdk/net/Post.h"
#include "sdk/net/RetryAfter.h"
#include "services/AnalyticsQueue.h"
#include "services/AnalyticsQueueWriter.h"
#include "shell/base/Session.h"

namespace {
// LastPersist, LastSend and RetryAt are seconds on the Now() clock, which counts from the start,
// so they mean nothing after a restart. RetryAt at 0 means no wait is pending.
struct State {
    bool Started = false;
    AnalyticsDelivery::Settings Settings;
    Net::FetchSource Endpoint;
    std::filesystem::path DataDir;
    AnalyticsQueue Queue;
    std::string InstallId;
    double LastPersist = 0;
    double LastSend = 0;
    double RetryAt = 0;
    int Failures = 0;
    bool InFlight = false;
    int Install = 0; // a new one at each ForgetInstall: an answer for the install before is not applied
};
State& state() { return Engine::World::Current().Get<State>(); }
double Now() { return Engine::Time::UnscaledTimeSinceStart(); }

std::string NewInstallId() {
    std::random_device source;
    std::string id;
    // 32 hex digits, the length InstallId accepts when it reads the file back.
    const char* digits = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) id += digits[source() % 16];
    return id;
}

// Memory comes first, then the file, then a new id. Text that is not exactly 32 characters long
// counts as no id and is replaced.
const std::string& InstallId(State& s) {
    if (!s.InstallId.empty()) return s.InstallId;
    const auto path = s.DataDir / AnalyticsDelivery::INSTALL_FILE;
    std::string problem;
    std::error_code missing;
    if (std::filesystem::exists(path, missing))
        if (auto text = Engine::ReadRegularFile(path, 64, problem); text && text->size() == 32) return s.InstallId = *text;
    s.InstallId = NewInstallId();
    // A failed write is logged and no more: the id stays in memory, so events go on sharing it
    // until ForgetInstall or a new Start.
    if (!Engine::ReplaceFile(
            path, [&](std::FILE* file) { return std::fputs(s.InstallId.c_str(), file) < 0 ? "cannot write" : ""; }, problem))
        Engine::Diagnostics::Error("analytics: cannot keep the install id in " + path.string() + ": " + problem);
    return s.InstallId;
}

void Persist(State& s) {
    s.Queue.Persist();
    s.LastPersist = Now();
}

// The batch to send: the one that left before and was not acknowledged, else the oldest events
// that fit, at least one.
std::pair<size_t, size_t> NextBatch(const State& s) {
    const auto& waiting = s.Queue.Waiting();
    size_t count = 0, bytes = 0;
    const auto open = s.Queue.OpenBatch();
    for (const auto& entry : waiting) {
        // An open batch is bounded by its last sequence number alone, so a changed BatchEvents
        // does not cut it elsewhere on a resend. For a new batch the `count &&` lets a first line
        // larger than MAX_BATCH_BYTES through on its own; without it such an event would block the
        // queue. The 1 is the newline Send adds.
        if (open ? entry.Seq > open->second : (count == size_t(s.Settings.BatchEvents) || (count && bytes + entry.Line.size() + 1 > AnalyticsDelivery::MAX_BATCH_BYTES)))
            break;
        bytes += entry.Line.size() + 1;
        ++count;
    }
    return {count, bytes};
}

void Ended(int install, uint64_t first, uint64_t last, uint64_t dropped, const Net::GetResult& result) {
    using Kind = AnalyticsDelivery::Verdict::Kind;
    State& s = state();
    // Cleared before the install check: an answer for a forgotten install changes nothing else,
    // but SendIfDue would never send again if the flag stayed set.
    s.InFlight = false;
    if (install != s.Install) return;
    // Set when the answer comes, not when the batch leaves, so BatchSeconds runs from the end of
    // the last request.
    s.LastSend = Now();
    const long status = result.Answered ? result.Status : 0;
    static thread_local std::mt19937 random{std::random_device{}()};
    const auto verdict = AnalyticsDelivery::Judge(status, result.RetryAfter, s.Failures, std::uniform_real_distribution<double>(0, 1)(random));
    s.RetryAt = Now() + verdict.WaitSeconds;
    const std::string batch = " (events " + std::to_string(first) + " to " + std::to_string(last) + ")";
    switch (verdict.Outcome) {
    case Kind::Delivered:
        s.Failures = 0;
        s.Queue.Ack(last);
        // Takes away only the count this request carried. If it told of 3 and the cap has dropped
        // 2 more since, Dropped() goes from 5 to 2 and the next batch reports those.
        s.Queue.Reported(dropped);
        break;
    case Kind::Dropped:
        Engine::Diagnostics::Error("analytics: the collector refused a batch with HTTP " + std::to_string(status) + "; it is dropped" + batch);
        // Acknowledged although refused, or the same batch would be sent again and hold up the
        // events behind it. Reported is not called, so the dropped count goes with a later batch.
        s.Queue.Ack(last);
        break;
    // The batch stays open and goes again after RetryAt. Failures is left alone, so being
    // throttled does not lengthen a later backoff.
    case Kind::Throttled:
        Engine::Diagnostics::Info("analytics: the collector asks to wait " + std::to_string(long(verdict.WaitSeconds)) + " s" + batch);
        break;
    case Kind::Retried:
        ++s.Failures;
        Engine::Diagnostics::Info("analytics: a batch did not get through (" + (status ? "HTTP " + std::to_string(status) : result.Problem) +
                                  "); sent again later" + batch);
        break;
    }
}

void Send(State& s, bool atOnce) {
    Persist(s); // what leaves is on disk first
    const auto [count, bytes] = NextBatch(s);
    const auto& waiting = s.Queue.Waiting();
    std::string body;
    body.reserve(bytes);
    for (size_t i = 0; i < count; ++i) body += waiting[i].Line + '\n';
    const uint64_t first = waiting.front().Seq, last = waiting[count - 1].Seq, dropped = s.Queue.Dropped();
    // On a resend the batch is already open and keeps its mark; a second mark would only add a
    // line to the file.
    if (!s.Queue.OpenBatch()) s.Queue.MarkBatch(first, last);
    Net::PostRequest request;
    request.Destination = s.Endpoint;
    request.Body = std::move(body);
    request.AtOnce = atOnce;
    request.Headers = {"Content-Type: application/x-ndjson",
                       AnalyticsDelivery::BATCH_HEADER + ": " + InstallId(s) + "-" + std::to_string(first) + "-" + std::to_string(last),
                       AnalyticsDelivery::DROPPED_HEADER + ": " + std::to_string(dropped)};
    request.Limits.ConnectTimeout = std::chrono::seconds(5);
    request.Limits.TotalTimeout = std::chrono::seconds(10);
    request.Limits.MaxBytes = 64 << 10; // the collector's answer, which is not read
    // Set before the post starts, so that an Ended running before StartPost returns would still
    // leave it false.
    s.InFlight = true;
    // The callback carries values, not a reference to State, which Start or ForgetInstall may have
    // changed by then; Ended looks the state up again and compares the install number.
    Net::StartPost(std::move(request), [install = s.Install, first, last, dropped](Net::GetResult result) {
        return [install, first, last, dropped, result = std::move(result)] { Ended(install, first, last, dropped, result); };
    });
}

void SendIfDue(State& s, bool force) {
    // Send reads the front of the queue, so an empty one must stop here. `force` does not override
    // a request in flight or a wait the collector asked for.
    if (s.InFlight || s.Queue.Waiting().empty() || Now() < s.RetryAt) return;
    // An open batch goes as soon as its wait is over. With the default settings a new one needs 50
    // waiting events or 30 seconds since the last answer.
    if (force || s.Queue.OpenBatch() || s.Queue.Waiting().size() >= size_t(s.Settings.BatchEvents) ||
        Now() - s.LastSend >= s.Settings.BatchSeconds)
        Send(s, force); // at pause and quit the app may be gone before a compression ends
}
} // namespace

// Sorts the status: 2xx is delivered, 429 throttled, any other 4xx but 408 dropped. The rest, such
// as 0, 3xx, 408 and 5xx, is tried again. 429 has to be tested before the 4xx range, which would
// drop it.
AnalyticsDelivery::Verdict AnalyticsDelivery::Judge(long status, const std::string& retryAfter, int failures, double jitter) {
    if (status >= 200 && status < 300) return {Verdict::Kind::Delivered, 0};
    if (status == 429) {
        const auto asked = Net::RetryDelay(retryAfter).value_or(std::chrono::seconds(long(DEFAULT_RETRY_AFTER_SECONDS)));
        // The wait is held between one second and a day, so a Retry-After of 0 still gives 1.
        return {Verdict::Kind::Throttled, std::clamp(double(asked.count()), 1.0, 24.0 * 3600)};
    }
    if (status >= 400 && status < 500 && status != 408) return {Verdict::Kind::Dropped, 0};
    // Doubling from half a second to one, up to the cap, spread by the jitter so installs do not
    // come back together.
    const double base = std::min(MAX_BACKOFF_SECONDS, std::ldexp(1.0, std::clamp(failures, 0, 16)));
    return {Verdict::Kind::Retried, base * (0.5 + 0.5 * std::clamp(jitter, 0.0, 1.0))};
}

void AnalyticsDelivery::Start(const std::filesystem::path& dataDir, const Settings& settings) {
    State& s = state();
    // Drops whatever an earlier Start set up, so calling it with an empty endpoint turns delivery
    // off.
    s = State{};
    if (settings.Endpoint.empty()) return;
    std::string problem;
    auto endpoint = Net::FetchSource::ParseDestination(settings.Endpoint, problem);
    if (!endpoint) {
        Engine::Diagnostics::Error("analytics: the endpoint " + settings.Endpoint + " is refused: " + problem + "; events stay on the device");
        return;
    }
    // Set once the endpoint is accepted; Log, Update, Flush and ForgetInstall do nothing while it
    // is false.
    s.Started = true;
    s.Settings = settings;
    s.Endpoint = *endpoint;
    s.DataDir = dataDir;
    s.Queue.Open(dataDir / QUEUE_FILE);
    s.LastPersist = s.LastSend = Now();
    // Every event Firebase takes (the game's and the ad units'), which is only with the player's yes.
    Firebase::Analytics::SetListener(
        [](const std::string& name, const nlohmann::ordered_json& parameters) { Log(name, parameters, Session::Number()); });
}

bool AnalyticsDelivery::Started() { return state().Started; }

void AnalyticsDelivery::Log(const std::string& event, const nlohmann::ordered_json& parameters, int session) {
    State& s = state();
    if (!s.Started) return;
    // The number goes both into the line and to Push. They must agree, as the queue's Open takes
    // it from the line after a restart.
    const uint64_t seq = s.Queue.LastSeq() + 1;
    nlohmann::ordered_json line = {{"event", event},
                                   {"parameters", parameters},
                                   {"time", Engine::WallClock::Format(Engine::WallClock::Now())},
                                   {"schema", SCHEMA_VERSION},
                                   {"seq", seq},
                                   {"build", TINTROVE_VERSION},
                                   {"session", session},
                                   {"install", InstallId(s)}};
    s.Queue.Push(seq, line.dump());
    if (s.Queue.Unpersisted() >= size_t(s.Settings.PersistEvents)) Persist(s);
}

void AnalyticsDelivery::Update(bool mayShare) {
    State& s = state();
    if (!s.Started) return;
    // Writing does not depend on `mayShare`; without it events are kept on the device and only the
    // sending is held back.
    if (s.Queue.Unpersisted() && Now() - s.LastPersist >= s.Settings.PersistSeconds) Persist(s);
    if (mayShare) SendIfDue(s, false);
}

void AnalyticsDelivery::Flush(bool mayShare) {
    State& s = state();
    if (!s.Started) return;
    Persist(s);
    if (mayShare) SendIfDue(s, true);
    // Comes last because SendIfDue may hand the writer a batch mark, which this wait then covers
    // as well.
    AnalyticsQueueWriter::Wait(AnalyticsQueue::WRITER_BOUND); // the app may be gone next
}

void AnalyticsDelivery::ForgetInstall() {
    State& s = state();
    if (!s.Started) return;
    s.InstallId.clear();
    // The queue's numbering starts again at 1, so a late answer for old events 1 to 50 would
    // otherwise acknowledge new ones. InFlight stays set until that answer comes, which holds back
    // the next batch.
    ++s.Install;
    std::error_code ignored;
    std::filesystem::remove(s.DataDir / INSTALL_FILE, ignored); // first: a host told of the queue's change sees both gone
    s.Queue.Clear();
}
