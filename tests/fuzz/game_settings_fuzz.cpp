// The build settings' reader (resources/GameSettings.json). Properties: reading never throws; a
// document that is not an object, or has a text or true-or-false setting of another type, gives
// the built-in settings and one line; otherwise each of those settings is the document's (or the
// built-in one where it is absent) and the push limit is the document's when it is a whole number from 0 to the
// maximum, else the built-in one with one line; and the settings read write a document that reads
// back to the same settings with no line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "shell/GameSettings.h"

namespace {
using Json = nlohmann::json;

void Require(bool holds) {
    if (!holds) std::abort();
}

int lines = 0;

bool Same(const GameSettings& a, const GameSettings& b) {
    return a.StoreHost == b.StoreHost && a.ApplicationId == b.ApplicationId && a.RemoteConfigSource == b.RemoteConfigSource &&
           a.MaxPushesPerDocument == b.MaxPushesPerDocument && a.AskConsent == b.AskConsent && a.ChildDirected == b.ChildDirected;
}

GameSettings ParseCounted(const std::string& text, int& linesWritten) {
    lines = 0;
    GameSettings settings = GameSettings::Parse(text);
    linesWritten = lines;
    return settings;
}

// What the reader should make of the text, worked out from the document alone.
GameSettings Expected(const std::string& text, int& expectedLines) {
    const GameSettings builtIn;
    expectedLines = 1;
    const Json document = Json::parse(text, nullptr, false);
    if (!document.is_object()) return builtIn;
    GameSettings expected;
    for (auto [key, field] : {std::pair{"StoreHost", &expected.StoreHost}, std::pair{"ApplicationId", &expected.ApplicationId},
                              std::pair{"RemoteConfigSource", &expected.RemoteConfigSource}}) {
        const auto found = document.find(key);
        if (found == document.end()) continue;
        if (!found->is_string()) return builtIn;
        *field = found->get<std::string>();
    }
    for (auto [key, field] : {std::pair{"AskConsent", &expected.AskConsent}, std::pair{"ChildDirected", &expected.ChildDirected}}) {
        const auto found = document.find(key);
        if (found == document.end()) continue;
        if (!found->is_boolean()) return builtIn;
        *field = found->get<bool>();
    }
    expectedLines = 0;
    const auto limit = document.find("MaxPushesPerDocument");
    if (limit == document.end()) return expected;
    if (limit->is_number_unsigned() && limit->get<std::uint64_t>() <= GameSettings::MAX_PUSHES_PER_DOCUMENT)
        expected.MaxPushesPerDocument = limit->get<std::int32_t>();
    else
        expectedLines = 1;
    return expected;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Engine::Diagnostics::SetSink([](const std::string&) { ++lines; }), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    int linesWritten = 0, expectedLines = 0;
    const GameSettings read = ParseCounted(text, linesWritten);
    Require(Same(read, Expected(text, expectedLines)));
    Require(linesWritten == expectedLines);
    Require(read.MaxPushesPerDocument >= 0 && read.MaxPushesPerDocument <= GameSettings::MAX_PUSHES_PER_DOCUMENT);

    const Json written{{"StoreHost", read.StoreHost},
                       {"ApplicationId", read.ApplicationId},
                       {"RemoteConfigSource", read.RemoteConfigSource},
                       {"MaxPushesPerDocument", read.MaxPushesPerDocument},
                       {"AskConsent", read.AskConsent},
                       {"ChildDirected", read.ChildDirected}};
    Require(Same(ParseCounted(written.dump(), linesWritten), read) && linesWritten == 0);
    return 0;
}
