/*
 * Keeps configuration texts in layers: defaults, active values, and the last fetched document,
 * which GetString does not see until it is activated. A fetch passes the cache, throttle, source,
 * network and interval tests before a request goes out. Interpret reduces the answer to an Ended
 * without touching shared state, and Apply carries that into State. Activate filters the fetched
 * values through the checks, stores the result and puts changed values on trial until
 * ConfirmActivation. Making the State reloads the stored values and counts the start, so a
 * rollback is done before anything is read.
 */
#include "sdk/firebase/RemoteConfig.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <ctime>
#include <memory>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/MainThread.h"
#include "engine/platform/Recorder.h"
#include "engine/runtime/World.h"
#include "engine/store/PlayerPrefs.h"
#include "sdk/net/Get.h"
#include "sdk/net/RetryAfter.h"

namespace Firebase {
namespace {
using Values = ConfigValues;
using Clock = Engine::WallClock;

const char* const KEY_ACTIVE = "remote_config_active";
const char* const KEY_ETAG = "remote_config_etag";
const char* const KEY_FETCH_TIME = "remote_config_fetch_time";
// While an activation is on trial: the values before it, and the starts since it.
const char* const KEY_PREVIOUS = "remote_config_previous";
// This counter alone does not mark a trial: a later run recognises one by KEY_PREVIOUS being
// present.
const char* const KEY_UNCONFIRMED_STARTS = "remote_config_unconfirmed_starts";
// The values the last rollback went back from, so the same document does not return.
const char* const KEY_ROLLED_BACK = "remote_config_rolled_back";

std::string ValuesText(const Values& values) { return nlohmann::json(values).dump(); }

// A JSON object whose every value is a text; nothing else is a document.
std::optional<Values> ParseValues(const std::string& text, std::string& problem) {
    try {
        // Only depth 1 can hold texts, so deeper nesting is refused while parsing.
        auto json = nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            // The root object is depth 0 and its keys and values are depth 1, so {"a":{"b":"c"}}
            // throws at "b". An empty nested {} stays at depth 1 and is refused by the text check
            // below. The throw lands in this function's own catch.
            if (depth > 1) throw std::invalid_argument("a value is not a text");
            return true;
        });
        // Valid JSON such as [] or a bare text gets this far without an exception.
        if (!json.is_object()) {
            problem = "the document is not a JSON object";
            return std::nullopt;
        }
        Values values;
        for (auto& [key, value] : json.items()) {
            if (!value.is_string()) {
                problem = "the value of \"" + Engine::PrintableText(key) + "\" is not a text";
                return std::nullopt;
            }
            values[key] = value.get<std::string>();
        }
        return values;
    } catch (const std::exception& error) {
        problem = "the document is not a JSON object of texts: " + Engine::PrintableText(error.what());
        return std::nullopt;
    }
}

// A stored time in seconds since the epoch; the epoch for one the clock cannot hold (a damaged store).
Clock::TimePoint StoredTime(const std::string& text) {
    // The bound is in whole seconds because converting a larger count to the clock's own unit
    // could overflow. The stored text is compared with it before any conversion.
    const long long latest = std::chrono::duration_cast<std::chrono::seconds>(Clock::TimePoint::max().time_since_epoch()).count();
    try {
        // Text that is no number, or one too large for long long, throws and ends at the epoch
        // below.
        const long long seconds = std::stoll(text);
        if (seconds >= -latest && seconds <= latest) return Clock::TimePoint(std::chrono::seconds(seconds));
    } catch (const std::exception&) {
    }
    return {};
}

// How one transfer ended, worked out where it ended (off the main thread on the desktop).
struct Ended {
    // Failed is the default, so a path in Interpret that returns early is a failure unless it sets
    // another outcome.
    enum class Kind { Fetched,
                      Unchanged,
                      Throttled,
                      Failed } Outcome = Kind::Failed;
    Values Fetched;
    std::string ETag;
    long HttpStatus = 0;
    std::optional<std::chrono::seconds> RetryAfter;
    std::string Problem;
    bool DocumentFault = false; // the source answered with something unusable (an error line)
};

// Works from the result alone and must stay clear of State and the player's store, as it can run
// off the main thread. The order matters: 304 and 429 are answers with a meaning of their own and
// have to be picked out before the general test for anything but 200.
Ended Interpret(Net::GetResult result) {
    Ended ended;
    if (!result.Answered) {
        ended.Problem = result.Problem;
        ended.DocumentFault = result.TooLarge;
        return ended;
    }
    ended.HttpStatus = result.Status;
    if (result.Status == 304) {
        ended.Outcome = Ended::Kind::Unchanged;
        return ended;
    }
    if (result.Status == 429) {
        ended.Outcome = Ended::Kind::Throttled;
        ended.RetryAfter = Net::RetryDelay(result.RetryAfter);
        return ended;
    }
    if (result.Status != 200) {
        ended.Problem = "the server answered HTTP " + std::to_string(result.Status);
        // A 404 counts as a fault of the source and gives an error line in Apply; a 503 may pass
        // by itself and gives an info line.
        ended.DocumentFault = result.Status >= 400 && result.Status < 500;
        return ended;
    }
    auto values = ParseValues(result.Body, ended.Problem);
    if (!values) {
        ended.DocumentFault = true;
        return ended;
    }
    ended.Outcome = Ended::Kind::Fetched;
    ended.Fetched = std::move(*values);
    ended.ETag = result.ETag;
    return ended;
}

struct State {
    State() {
        // Has to run before CountStart, whose rollback moves the loaded Active into RolledBackFrom
        // and replaces it.
        LoadStored();
        CountStart();
    }

    std::optional<Net::FetchSource> Source;
    FetchLimits Limits;
    Values Defaults;
    Values Active;
    std::string ActiveETag;
    std::optional<Values> Fetched;
    std::string FetchedETag;
    Clock::TimePoint FetchTime{};
    // No request reaches the source from the first to the second; a clock set back before the
    // first ends it, as it does the minimum interval since the last request.
    Clock::TimePoint ThrottledSince{};
    Clock::TimePoint ThrottledEnd{};
    // Not stored, so the minimum interval starts afresh with each State.
    std::optional<Clock::TimePoint> LastRequest;
    FetchStatus LastStatus = FetchStatus::Failure;
    FetchFailureReason LastReason = FetchFailureReason::Invalid;
    long LastHttpStatus = 0;
    size_t Pending = 0;
    // Shared with the requests in flight, which keep their flag alive after CancelFetches has put
    // a new one here.
    std::shared_ptr<std::atomic<bool>> Cancel = std::make_shared<std::atomic<bool>>(false);
    ValueChecks Checks;
    std::set<std::pair<std::string, size_t>> Said; // (topic, hash of the value) of the lines written once a run
    bool OnTrial = false;
    std::optional<Values> RolledBackFrom;

    // The start is included and the end is not: a window from 100 to 110 refuses 109 and lets 110
    // through. The two equal default times make an empty window.
    bool Throttled(Clock::TimePoint now) const { return ThrottledSince <= now && now < ThrottledEnd; }

    void Throttle(Clock::TimePoint since, Clock::TimePoint until) {
        ThrottledSince = since;
        ThrottledEnd = until;
    }

    // One error line for a value, the first time it comes in this run.
    void SayOnce(const std::string& topic, const std::string& value, const std::string& line) {
        // emplace reports true just for a new pair. Only the hash of the value is kept, so long
        // documents do not pile up in memory.
        if (Said.emplace(topic, std::hash<std::string>{}(value)).second) Engine::Diagnostics::Error(line);
    }

    void StoreActive() {
        Engine::PlayerPrefs::SetString(KEY_ACTIVE, ValuesText(Active));
        Engine::PlayerPrefs::SetString(KEY_ETAG, ActiveETag);
    }

    // A new activation is on trial; the values to go back to are the last ones confirmed.
    void BeginTrial() {
        // Must run while Active still holds the old values. If A is confirmed, B is activated and
        // then C before any confirmation, the stored previous values stay A, because B was never
        // shown to work.
        if (!OnTrial) Engine::PlayerPrefs::SetString(KEY_PREVIOUS, ValuesText(Active));
        Engine::PlayerPrefs::SetInt(KEY_UNCONFIRMED_STARTS, 0);
        OnTrial = true;
        // Another set of values is now in use, so the ones rolled back from may be activated again
        // later.
        if (RolledBackFrom) Engine::PlayerPrefs::DeleteKey(KEY_ROLLED_BACK);
        RolledBackFrom.reset();
    }

    void EndTrial() {
        Engine::PlayerPrefs::DeleteKey(KEY_PREVIOUS);
        Engine::PlayerPrefs::DeleteKey(KEY_UNCONFIRMED_STARTS);
        OnTrial = false;
    }

    // This run is a start after an activation on trial; after enough of them unconfirmed, it
    // goes back to the values before the activation. The ETag stays the one of the document
    // gone back from, so an unchanged answer keeps the rollback.
    void CountStart() {
        std::string problem;
        if (Engine::PlayerPrefs::HasKey(KEY_ROLLED_BACK))
            RolledBackFrom = ParseValues(Engine::PlayerPrefs::GetString(KEY_ROLLED_BACK), problem);
        if (!Engine::PlayerPrefs::HasKey(KEY_PREVIOUS)) return;
        const int starts = Engine::PlayerPrefs::GetInt(KEY_UNCONFIRMED_STARTS, 0);
        // With a limit of 2, the activation stores 0, the first start finds 0 and writes 1, the
        // second finds 1 and writes 2, and the third finds 2 and rolls back. A confirmation in
        // between removes both keys and ends the count.
        if (starts < RemoteConfig::UNCONFIRMED_STARTS_BEFORE_ROLLBACK) {
            Engine::PlayerPrefs::SetInt(KEY_UNCONFIRMED_STARTS, starts + 1);
            OnTrial = true;
            return;
        }
        auto previous = ParseValues(Engine::PlayerPrefs::GetString(KEY_PREVIOUS), problem);
        if (!previous) {
            Engine::Diagnostics::Error("remote config: the values before the last activation are not readable, so the active ones stay: " + problem);
            // Clearing the trial keeps the next start from meeting the same unreadable values
            // again.
            return EndTrial();
        }
        Engine::Diagnostics::Error("remote config: " + std::to_string(starts) +
                                   " starts since the last activation ended before a playable board, so the values before it are used again");
        // Active is moved out here and filled again two steps below; nothing may read it in
        // between.
        RolledBackFrom = std::move(Active);
        Engine::PlayerPrefs::SetString(KEY_ROLLED_BACK, ValuesText(*RolledBackFrom));
        Active = std::move(*previous);
        // Fetched has to match the restored values. With the ETag unchanged, a 304 then leaves
        // Activate nothing to change, and a full answer with the same document is caught there by
        // RolledBackFrom.
        Fetched = Active;
        StoreActive();
        EndTrial();
    }

    void LoadStored() {
        if (!Engine::PlayerPrefs::HasKey(KEY_ACTIVE)) return;
        std::string problem;
        auto stored = ParseValues(Engine::PlayerPrefs::GetString(KEY_ACTIVE), problem);
        if (!stored) {
            Engine::Diagnostics::Info("remote config: the stored values are not readable, so the defaults are used: " + problem);
            // Fetched stays empty too, so the next request carries no ETag and asks for the whole
            // document.
            return;
        }
        Active = std::move(*stored);
        ActiveETag = Engine::PlayerPrefs::GetString(KEY_ETAG);
        // The document behind the stored ETag is the active one, so an unchanged answer can keep it.
        Fetched = Active;
        FetchedETag = ActiveETag;
        FetchTime = StoredTime(Engine::PlayerPrefs::GetString(KEY_FETCH_TIME, "0"));
    }
};

State& Current() { return Engine::World::Current().Get<State>(); }

// Ends a fetch in one place, whether it was refused at once or came back from the source. The
// state is set before the callback is posted, so the callback finds this outcome in Info unless
// another fetch has ended meanwhile. Posting, instead of calling, means that `done` does not run
// inside FetchAsync even when no request was needed. A fetch that got no answer resets the HTTP
// status to 0.
void Finish(FetchStatus status, FetchFailureReason reason, std::function<void(TaskStatus)> done, long httpStatus = 0) {
    State& state = Current();
    state.LastStatus = status;
    state.LastReason = reason;
    state.LastHttpStatus = httpStatus;
    Engine::Recorder::Add(RemoteConfig::RECORD_KIND, status == FetchStatus::Success            ? "success"
                                                     : reason == FetchFailureReason::Throttled ? "throttled"
                                                                                               : "error");
    if (!done) return;
    const TaskStatus outcome = status == FetchStatus::Success ? TaskStatus::Completed : TaskStatus::Faulted;
    Engine::MainThread::Post([done = std::move(done), outcome] { done(outcome); });
}

void StoreFetchTime(State& state, Clock::TimePoint now) {
    state.FetchTime = now;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    Engine::PlayerPrefs::SetString(KEY_FETCH_TIME, std::to_string(seconds));
}

void Apply(Ended ended, std::function<void(TaskStatus)> done) {
    State& state = Current();
    // Pending is unsigned, so lowering it at zero would wrap round and leave Info reporting a
    // fetch in flight. It goes down before Finish so that the outcome becomes visible.
    if (state.Pending > 0) --state.Pending;
    const Clock::TimePoint now = Clock::Now();
    const std::string where = "remote config: " + (state.Source ? state.Source->Url : std::string("(no source)")) + ": ";
    switch (ended.Outcome) {
    case Ended::Kind::Fetched:
        // The values in use do not change here; they wait for Activate.
        state.Fetched = std::move(ended.Fetched);
        state.FetchedETag = ended.ETag;
        StoreFetchTime(state, now);
        return Finish(FetchStatus::Success, FetchFailureReason::Invalid, std::move(done), ended.HttpStatus);
    case Ended::Kind::Unchanged:
        // A 304 has no body: the held values and their ETag stay, and just their age starts again.
        StoreFetchTime(state, now);
        return Finish(FetchStatus::Success, FetchFailureReason::Invalid, std::move(done), ended.HttpStatus);
    case Ended::Kind::Throttled: {
        // With the default limits, no usable Retry-After gives 60 seconds, a delay of 0 becomes 1,
        // and 172800 is cut to 86400. std::clamp needs its bounds in order, so MaxRetryAfter must
        // be at least 1 second.
        const auto delay = std::clamp(ended.RetryAfter.value_or(state.Limits.DefaultRetryAfter), std::chrono::seconds(1),
                                      state.Limits.MaxRetryAfter);
        state.Throttle(now, now + delay);
        return Finish(FetchStatus::Failure, FetchFailureReason::Throttled, std::move(done), ended.HttpStatus);
    }
    case Ended::Kind::Failed:
        if (ended.DocumentFault) Engine::Diagnostics::Error(where + ended.Problem + "; the values in use stay");
        else Engine::Diagnostics::Info(where + ended.Problem + "; the values in use stay");
        return Finish(FetchStatus::Failure, FetchFailureReason::Error, std::move(done), ended.HttpStatus);
    }
}
} // namespace

void RemoteConfig::SetSource(const std::string& url) {
    State& state = Current();
    // Cleared first, so an empty or refused address leaves no source instead of the previous one.
    state.Source.reset();
    if (url.empty()) return;
    std::string problem;
    state.Source = Net::FetchSource::Parse(url, problem);
    if (!state.Source) Engine::Diagnostics::Error("remote config: the source \"" + url + "\" is not used: " + problem);
}

void RemoteConfig::SetLimits(const FetchLimits& limits) { Current().Limits = limits; }
const FetchLimits& RemoteConfig::Limits() { return Current().Limits; }

void RemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) { Current().Defaults = std::move(defaults); }

void RemoteConfig::SetCheck(const std::string& key, ValueCheck check) {
    State& state = Current();
    state.Checks[key] = check;
    const auto active = state.Active.find(key);
    // A key without an active value has nothing to test yet; the check then waits for Activate.
    if (active == state.Active.end()) return;
    const std::optional<std::string> problem = check(active->second);
    if (!problem) return;
    // The line needs the value, so it comes before the erase. SayOnce remembers key and value
    // together, so the same text refused again by Activate in this run gives no second line.
    state.SayOnce(key, active->second, "remote config: the stored \"" + key + "\" is refused, so its default is used: " + Engine::PrintableText(*problem));
    state.Active.erase(active);
    state.StoreActive();
}

void RemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskStatus)> done) {
    State& state = Current();
    const Clock::TimePoint now = Clock::Now();
    // Tested first, so values that are young enough succeed even while throttled, offline or
    // without a source. With an expiration of 3600, values fetched 600 seconds ago are enough; an
    // expiration of 0 skips this test.
    if (cacheExpiration.count() > 0 && state.Fetched && now - state.FetchTime < cacheExpiration)
        return Finish(FetchStatus::Success, FetchFailureReason::Invalid, std::move(done));
    if (state.Throttled(now)) return Finish(FetchStatus::Failure, FetchFailureReason::Throttled, std::move(done));
    if (!state.Source || Engine::Platform::Current().Reachability() == Engine::NetworkReachability::NotReachable)
        return Finish(FetchStatus::Failure, FetchFailureReason::Error, std::move(done));
    // With an interval of 10 and a last request at 100, a call at 104 sets the window from 100 to
    // 110, and a call at 108 is already refused by the throttle test above. Since that test has
    // passed here, no running delay asked for by the server is cut short.
    if (state.LastRequest && *state.LastRequest <= now && now - *state.LastRequest < state.Limits.MinInterval) {
        state.Throttle(*state.LastRequest, *state.LastRequest + state.Limits.MinInterval);
        return Finish(FetchStatus::Failure, FetchFailureReason::Throttled, std::move(done));
    }
    // Set just when a request really goes out, so refused calls do not push the interval further.
    state.LastRequest = now;
    ++state.Pending;
    Net::GetRequest request;
    request.Source = *state.Source;
    // The ETag goes along only when the values behind it are held, because a 304 leaves Apply
    // nothing else to keep.
    if (state.Fetched) request.IfNoneMatch = state.FetchedETag;
    request.Limits = {state.Limits.ConnectTimeout, state.Limits.TotalTimeout, state.Limits.MaxBytes};
    request.Cancel = state.Cancel;
    // Works in two steps: the outer function interprets the result where the transfer ended, which
    // keeps parsing off the main thread where possible, and the function it returns calls Apply on
    // the main thread, where State may be changed.
    Net::StartGet(std::move(request), [done = std::move(done)](Net::GetResult result) mutable {
        return [ended = Interpret(std::move(result)), done = std::move(done)]() mutable { Apply(std::move(ended), std::move(done)); };
    });
}

// Compares the checked result with the values in use before it changes anything, so both early
// returns below leave the active values and the store as they were.
bool RemoteConfig::Activate() {
    State& state = Current();
    if (!state.Fetched) return false;
    Activation activation = ActivateValues(state.Active, *state.Fetched, state.Checks);
    for (const Refusal& refused : activation.Refused) {
        const bool kept = activation.Active.count(refused.Key) > 0;
        state.SayOnce(refused.Key, refused.Value,
                      "remote config: the fetched \"" + refused.Key + "\" is refused, so " +
                          (kept ? "its last good value stays: " : "it keeps its default, if it has one: ") + Engine::PrintableText(refused.Reason));
    }
    const bool valuesChange = activation.Active != state.Active;
    // Equal values under a new ETag go on: the new ETag is stored and the result is true, but no
    // trial begins.
    if (!valuesChange && state.FetchedETag == state.ActiveETag) return false;
    if (valuesChange && state.RolledBackFrom && activation.Active == *state.RolledBackFrom) {
        state.SayOnce("", ValuesText(activation.Active), "remote config: the fetched values are the ones a rollback went back from, so they are not activated");
        // The active ETag is left alone and RolledBackFrom stays, so later calls with the same
        // values end here too, without another line.
        return false;
    }
    // Has to come before Active is replaced, since it stores the old values as the ones to return
    // to.
    if (valuesChange) state.BeginTrial();
    state.Active = std::move(activation.Active);
    state.ActiveETag = state.FetchedETag;
    state.StoreActive();
    return true;
}

void RemoteConfig::ConfirmActivation() {
    State& state = Current();
    // Without a trial this does nothing, so the game can call it at each playable board.
    if (state.OnTrial) state.EndTrial();
}

ConfigInfo RemoteConfig::Info() {
    const State& state = Current();
    ConfigInfo info;
    info.FetchTime = state.FetchTime;
    info.ThrottledEndTime = state.ThrottledEnd;
    // A fetch in flight hides just the status; the reason and the HTTP status are still those of
    // the last one that ended. The throttle end is handed out as kept, even when it has passed.
    info.LastFetchStatus = state.Pending > 0 ? FetchStatus::Pending : state.LastStatus;
    info.LastFetchFailureReason = state.LastReason;
    info.LastHttpStatus = state.LastHttpStatus;
    return info;
}

size_t RemoteConfig::PendingFetches() { return Current().Pending; }

std::optional<std::string> RemoteConfig::GetString(const std::string& key) {
    const State& state = Current();
    // An active empty text counts as a value and hides the default. The result is a copy, so a
    // later activation does not change what the caller holds.
    if (auto found = state.Active.find(key); found != state.Active.end()) return found->second;
    if (auto found = state.Defaults.find(key); found != state.Defaults.end()) return found->second;
    return std::nullopt;
}

void RemoteConfig::CancelFetches() {
    State& state = Current();
    // The flag is raised before it is replaced: requests in flight share the old one, while a
    // fetch started afterwards gets the new one and is not cancelled. Pending is not touched here;
    // it goes down as Apply runs.
    state.Cancel->store(true);
    state.Cancel = std::make_shared<std::atomic<bool>>(false);
}

} // namespace Firebase
