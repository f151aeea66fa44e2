#include "shell/GameSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {
GameSettings Load() {
    GameSettings settings;
    auto text = Engine::Resources::LoadText("GameSettings");
    if (!text) return settings;
    try {
        auto json = nlohmann::json::parse(*text);
        settings.StoreHost = json.value("StoreHost", settings.StoreHost);
        settings.ApplicationId = json.value("ApplicationId", settings.ApplicationId);
        settings.RemoteConfigSource = json.value("RemoteConfigSource", settings.RemoteConfigSource);
        settings.AskConsent = json.value("AskConsent", settings.AskConsent);
        settings.ChildDirected = json.value("ChildDirected", settings.ChildDirected);
    } catch (const std::exception& error) {
        Engine::Diagnostics::Error(std::string("GameSettings is not valid; using the built-in settings: ") + error.what());
    }
    return settings;
}
} // namespace

const GameSettings& GameSettings::Current() {
    static const GameSettings settings = Load();
    return settings;
}
