// The demo ads settings (--ads-settings) and the fill rule of `ad-fill`. Properties: reading never
// throws, and a refusal says why; settings that are read hold every key of the document as the
// document gives it (seconds from 0 to 3600, fills from 0 to 1, one fill for each unit the
// document's "fill" object names and no other) and the defaults for the keys it lacks; and they
// write a document that reads back to the same settings.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/ads/DemoAdService.h"

namespace {
using DemoAds::Settings;
using Json = nlohmann::json;

void Require(bool holds) {
    if (!holds) std::abort();
}

bool Same(const Settings& a, const Settings& b) {
    return a.Fill == b.Fill && a.DefaultFill == b.DefaultFill && a.LoadSeconds == b.LoadSeconds &&
           a.CloseButtonSeconds == b.CloseButtonSeconds && a.RewardSeconds == b.RewardSeconds &&
           a.WorkerThreadEvents == b.WorkerThreadEvents && a.Seed == b.Seed && a.RewardAfterCloseSeconds == b.RewardAfterCloseSeconds;
}

// Every fill as the shortest text that reads back exactly.
std::string Exact(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

void RequireSeconds(const Json& document, const char* key, double read, double builtIn) {
    if (!document.contains(key)) return Require(read == builtIn);
    Require(document[key].is_number() && document[key].get<double>() == read && read >= 0 && read <= 3600);
}

void RequireAsDocumentSays(const Json& document, const Settings& read) {
    const Settings builtIn;
    Require(document.is_object());
    RequireSeconds(document, "loadSeconds", read.LoadSeconds, builtIn.LoadSeconds);
    RequireSeconds(document, "closeButtonSeconds", read.CloseButtonSeconds, builtIn.CloseButtonSeconds);
    RequireSeconds(document, "rewardSeconds", read.RewardSeconds, builtIn.RewardSeconds);
    Require(read.RewardAfterCloseSeconds.has_value() == document.contains("rewardAfterCloseSeconds"));
    if (read.RewardAfterCloseSeconds) RequireSeconds(document, "rewardAfterCloseSeconds", *read.RewardAfterCloseSeconds, 0);
    Require(read.WorkerThreadEvents == document.value("workerThreadEvents", builtIn.WorkerThreadEvents));
    Require(read.Seed == (document.contains("seed") ? document["seed"].get<unsigned long long>() : builtIn.Seed));
    Require(read.DefaultFill == builtIn.DefaultFill);
    if (!document.contains("fill")) return Require(read.Fill.empty());
    const Json& fill = document["fill"];
    Require(fill.is_object() && fill.size() == read.Fill.size());
    for (const auto& [unit, rule] : fill.items()) {
        const auto found = read.Fill.find(unit);
        Require(!unit.empty() && found != read.Fill.end() && found->second >= 0 && found->second <= 1);
        if (rule.is_string()) Require(Settings::ParseFill(rule.get<std::string>()) == found->second);
        else Require(std::fabs(rule.get<double>() - found->second) <= 1e-6); // a number reads to six places
    }
}

Json Written(const Settings& settings) {
    Json fill = Json::object();
    for (const auto& [unit, probability] : settings.Fill) fill[unit] = Exact(probability);
    Json written{{"fill", fill},
                 {"loadSeconds", settings.LoadSeconds},
                 {"closeButtonSeconds", settings.CloseButtonSeconds},
                 {"rewardSeconds", settings.RewardSeconds},
                 {"workerThreadEvents", settings.WorkerThreadEvents},
                 {"seed", settings.Seed}};
    if (settings.RewardAfterCloseSeconds) written["rewardAfterCloseSeconds"] = *settings.RewardAfterCloseSeconds;
    return written;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto fill = Settings::ParseFill(text)) Require(*fill >= 0 && *fill <= 1 && Settings::ParseFill(Exact(*fill)) == fill);

    std::string error;
    const auto read = Settings::FromJson(text, error);
    if (!read) {
        Require(!error.empty());
        return 0;
    }
    RequireAsDocumentSays(Json::parse(text), *read);
    const auto reread = Settings::FromJson(Written(*read).dump(), error);
    Require(reread && Same(*reread, *read));
    return 0;
}
