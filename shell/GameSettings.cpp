/*
 * Turns the JSON text of the packaged settings into a GameSettings. Parse starts from the defaults
 * and overwrites them field by field. The helpers replace a bad number or bad quiet hours with a
 * fallback and log it, while malformed text, or a plain field of the wrong type, throws and
 * discards everything read. Current does this once, on its first call, and keeps the result for
 * the run.
 */
#include "shell/GameSettings.h"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {
// Checked before it is read: the JSON reader's own conversion of 1e300 to a whole number is undefined.
int32_t MaxPushes(const nlohmann::json& json, int32_t fallback) {
    auto found = json.find("MaxPushesPerDocument");
    if (found == json.end()) return fallback;
    // The unsigned test refuses negatives and fractions, 20.0 included. Comparing in 64 bits
    // before narrowing means 4294967297 is refused, not wrapped to 1.
    if (found->is_number_unsigned() && found->get<uint64_t>() <= static_cast<uint64_t>(GameSettings::MAX_PUSHES_PER_DOCUMENT))
        return found->get<int32_t>();
    Engine::Diagnostics::Error("GameSettings: MaxPushesPerDocument " + found->dump() + " is not a whole number from 0 to " +
                               std::to_string(GameSettings::MAX_PUSHES_PER_DOCUMENT) + "; " + std::to_string(fallback) + " is used");
    return fallback;
}

// A number from `low` to `high`; otherwise one line and the fallback.
template <typename Number> Number Bounded(const nlohmann::json& json, const char* key, Number low, Number high, Number fallback) {
    auto found = json.find(key);
    if (found == json.end()) return fallback;
    // A whole-number setting refuses a value written with a decimal point, even 5.0; a floating
    // one also takes whole numbers.
    const bool kind = std::is_integral_v<Number> ? found->is_number_integer() : found->is_number();
    // Compared as double before the conversion, so a value too large for Number never reaches it.
    // Both ends are allowed: with 1 to 10000, 10000 passes and 10001 does not.
    if (kind && found->get<double>() >= double(low) && found->get<double>() <= double(high)) return found->get<Number>();
    Engine::Diagnostics::Error(std::string("GameSettings: ") + key + " " + found->dump() + " is not a number from " + std::to_string(low) +
                               " to " + std::to_string(high) + "; " + std::to_string(fallback) + " is used");
    return fallback;
}

AnalyticsDelivery::Settings AnalyticsSettings(const nlohmann::json& json) {
    AnalyticsDelivery::Settings settings;
    settings.Endpoint = json.value("AnalyticsEndpoint", settings.Endpoint);
    // The bounds and the fallback must deduce one Number type, so the literals have to match the
    // field: 1 for an int, 0.1 for a double. An absent key keeps the field's own default.
    settings.BatchEvents = Bounded(json, "AnalyticsBatchEvents", 1, 10000, settings.BatchEvents);
    settings.BatchSeconds = Bounded(json, "AnalyticsBatchSeconds", 0.1, 86400.0, settings.BatchSeconds);
    settings.PersistEvents = Bounded(json, "AnalyticsPersistEvents", 1, 10000, settings.PersistEvents);
    settings.PersistSeconds = Bounded(json, "AnalyticsPersistSeconds", 0.1, 3600.0, settings.PersistSeconds);
    return settings;
}

Sloshkit::QuietHours Quiet(const nlohmann::json& json) {
    auto found = json.find("QuietHours");
    if (found == json.end()) return {};
    // Text that Parse cannot read falls through to the same error line as a value that is not a
    // string.
    if (found->is_string())
        if (auto quiet = Sloshkit::QuietHours::Parse(found->get<std::string>())) return *quiet;
    Engine::Diagnostics::Error("GameSettings: QuietHours " + found->dump() + " is not \"HH:MM-HH:MM\"; notifications keep their times");
    return {};
}
} // namespace

GameSettings GameSettings::Parse(const std::string& text) {
    GameSettings settings;
    try {
        auto json = nlohmann::json::parse(text);
        settings.StoreHost = json.value("StoreHost", settings.StoreHost);
        settings.ApplicationId = json.value("ApplicationId", settings.ApplicationId);
        settings.RemoteConfigSource = json.value("RemoteConfigSource", settings.RemoteConfigSource);
        settings.MaxPushesPerDocument = MaxPushes(json, settings.MaxPushesPerDocument);
        settings.AskConsent = json.value("AskConsent", settings.AskConsent);
        settings.ChildDirected = json.value("ChildDirected", settings.ChildDirected);
        settings.Analytics = AnalyticsSettings(json);
        settings.QuietHours = Quiet(json);
    } catch (const std::exception& error) {
        Engine::Diagnostics::Error(std::string("GameSettings is not valid; using the built-in settings: ") + error.what());
        // A fresh object, because settings may already hold fields read before the exception.
        return GameSettings{};
    }
    return settings;
}

const GameSettings& GameSettings::Current() {
    static const GameSettings settings = [] {
        auto text = Engine::Resources::LoadText("GameSettings");
        // A missing resource gives the defaults without a log line.
        return text ? Parse(*text) : GameSettings{};
    }();
    return settings;
}
