#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/time/WallClock.h"
#include "sdk/firebase/RemoteConfigActivation.h"

// The remote-configuration client: fetches one JSON object of key -> text values from the source
// (https://, file://, or http:// to this machine), and keeps the fetched, the activated and the
// default values. Activated values, their ETag and the fetch time persist in the player's store,
// so a run starts from what the last one activated. A fetch runs off the main thread and its
// completion runs on it; every ended fetch is recorded (kind "remote-config-fetch", detail
// "success", "error" or "throttled"). Its state belongs to the engine world. Main thread only.
//
// Each key's owner may give it a check, which every value of the key passes before it is used.
// An activation stays on trial until the game confirms it; when two starts after it end before
// that, the next start goes back to the values before it.
namespace Firebase {

enum class FetchStatus { Success,
                         Failure,
                         Pending };
enum class FetchFailureReason { Invalid,
                                Throttled,
                                Error }; // Invalid: no fetch has ended yet
enum class TaskStatus { Completed,
                        Faulted,
                        Canceled };

struct ConfigInfo {
    Engine::WallClock::TimePoint FetchTime{};        // of the last successful fetch
    Engine::WallClock::TimePoint ThrottledEndTime{}; // no request reaches the source before this
    FetchStatus LastFetchStatus = FetchStatus::Failure;
    FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
    long LastHttpStatus = 0; // of the last ended fetch's answer; 0 when no server answered it
};

struct FetchLimits {
    std::chrono::milliseconds ConnectTimeout{10000};
    std::chrono::milliseconds TotalTimeout{20000};
    size_t MaxBytes = 1 << 20;
    std::chrono::seconds MinInterval{10};       // between requests to the source
    std::chrono::seconds DefaultRetryAfter{60}; // for a 429 without a usable Retry-After
    std::chrono::seconds MaxRetryAfter{24 * 3600};
};

class RemoteConfig {
public:
    static inline const std::string RECORD_KIND = "remote-config-fetch";

    // Empty: no source, and every fetch fails at once. An address that is not allowed gives one
    // error line and no source.
    static void SetSource(const std::string& url);
    static void SetLimits(const FetchLimits& limits);
    static const FetchLimits& Limits();

    static constexpr int UNCONFIRMED_STARTS_BEFORE_ROLLBACK = 2;

    static void SetDefaults(std::map<std::string, std::string> defaults);
    // The key's check, which replaces an earlier one. A stored active value that fails it is
    // dropped at once (its default applies), with one line.
    static void SetCheck(const std::string& key, ValueCheck check);
    // Fetches unless values fetched less than `cacheExpiration` ago are held. Fails at once, with
    // no request, without a source, without a network, or while throttled. `done` runs on the
    // main thread, a frame or more later, with this fetch's own outcome.
    static void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskStatus)> done);
    // Makes the fetched values that pass their checks the active ones and stores them; a refused
    // value keeps the key's value in use, with one line the first time it is refused in a run.
    // False when nothing changed, or when the result is what an earlier rollback went back from.
    static bool Activate();
    // The game reached the point that shows the active values work (a playable board): the
    // activation on trial, if any, is kept for good.
    static void ConfirmActivation();

    // Pending while any fetch is in flight; otherwise the outcome of the last one that ended.
    static ConfigInfo Info();
    static size_t PendingFetches();
    // The activated value of the key, else its default; none when it has neither.
    static std::optional<std::string> GetString(const std::string& key);

    // Transfers in flight give up at once (at quit, so it is not held up by a slow network).
    static void CancelFetches();
};

} // namespace Firebase
