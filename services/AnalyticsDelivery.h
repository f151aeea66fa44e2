#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

// Sends the usage events to a studio's HTTP collector: gzip-compressed NDJSON by POST (Net::
// StartPost: on a worker on the desktop, by the browser's keepalive fetch on the web), a batch
// every BatchEvents events or BatchSeconds seconds and at pause and quit. Events wait in an
// AnalyticsQueue in the data folder, written every PersistEvents events or PersistSeconds seconds,
// so a kill loses at most the last PersistSeconds. It takes the events Firebase takes, which leave
// only with the player's usage-data yes; the analytics controller hands it that consent each
// frame, and the session is read here, not in the sdk layer.
// Its state lives in the engine world; without Start it does nothing.
class AnalyticsDelivery {
public:
    struct Settings {
        std::string Endpoint; // https://, or http:// to this machine; empty: no delivery
        int BatchEvents = 50;
        double BatchSeconds = 30;
        int PersistEvents = 10;
        double PersistSeconds = 5;
    };
    static constexpr int SCHEMA_VERSION = 1;
    static constexpr size_t MAX_BATCH_BYTES = 64 << 10; // the NDJSON before compression
    static constexpr double MAX_BACKOFF_SECONDS = 300;
    static constexpr double DEFAULT_RETRY_AFTER_SECONDS = 60; // a 429 without a usable Retry-After
    // The same id on every attempt of a batch, so a collector counts it once.
    static inline const std::string BATCH_HEADER = "X-Batch-Id";
    // How many events the cap on the queue dropped since the last batch that got through.
    static inline const std::string DROPPED_HEADER = "X-Dropped-Events";
    static inline const std::string QUEUE_FILE = "analytics-queue.ndjson";
    static inline const std::string INSTALL_FILE = "analytics-install-id";

    // What the collector's answer (status 0: none came) means for the batch, and how long to wait
    // before the next try; `failures` counts the tries that failed before this one. The wait is
    // never negative nor more than a day.
    struct Verdict {
        enum class Kind { Delivered,
                          Dropped,
                          Throttled,
                          Retried };
        Kind Outcome = Kind::Delivered;
        double WaitSeconds = 0;
    };
    static Verdict Judge(long status, const std::string& retryAfter, int failures, double jitter);

    // Delivers from `dataDir` to the endpoint; one line and no delivery for an endpoint refused.
    static void Start(const std::filesystem::path& dataDir, const Settings& settings);
    static bool Started();
    // Queues one event; makes the install id on the first one. Start has Firebase's events come here.
    static void Log(const std::string& event, const nlohmann::ordered_json& parameters, int session);
    // Each frame: writes the queue and sends a batch when due, if `mayShare`.
    static void Update(bool mayShare);
    // At pause and quit: writes the queue and sends what waits, if `mayShare`, handed on at once
    // (a hidden page may be gone before a compression ends); returns once the queue's file is
    // written, or a bound ran out.
    static void Flush(bool mayShare);
    // Removes the install id and the queue (a reset of progress); the next event makes a new id.
    static void ForgetInstall();
};
