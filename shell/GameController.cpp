/*
 * Applies the consent policy and engine settings at startup, publishes the long-lived controllers
 * and counts down the wait for the coin advertisement. Awake fills the static references other
 * than ScreenManager, so code that uses them has to run after it. The static helpers work out the
 * canvas size for the screen's shape and the store address, and need no instance.
 */
#include "shell/GameController.h"

#include <cctype>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "puzzle/progress/Consent.h"
#include "puzzle/progress/Preference.h"
#include "shell/GameSettings.h"
#include "ads/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/FacebookHelper.h"
#include "shell/AudioController.h"
#include "shell/DialogManager.h"
#include "shell/PrefabController.h"
#include "shell/shop/CoinAdRest.h"

namespace {
// Percent-encodes everything but the unreserved characters, so a setting cannot change the address.
std::string EncodeQueryValue(const std::string& value) {
    // A space becomes %20. The unsigned char keeps bytes above 127 within what isalnum accepts and
    // makes them print as two hex digits.
    std::string encoded;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the terminator.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}
} // namespace

// A 1080 by 1920 screen gives 0.5625 and counts as wide; 1080 by 2400 gives 0.45 and does not.
bool GameController::WidePhone() {
    Engine::Vector2 screen = Engine::Platform::Current().ScreenSize();
    return screen.x / screen.y > 0.56f;
}

// A wide screen keeps the design height and gains width: 1536 by 2048 gives 1440 by 1920. A
// narrower one keeps the design width and gains height: 720 by 1600 gives 1080 by 2400.
Engine::Vector2 GameController::TrulySizeScreen() {
    Engine::Vector2 screen = Engine::Platform::Current().ScreenSize();
    if (screen.x / screen.y > 0.56f) return {SCREEN_GRAPHIC_HEIGHT * screen.x / screen.y, SCREEN_GRAPHIC_HEIGHT};
    return {SCREEN_GRAPHIC_WIDTH, SCREEN_GRAPHIC_WIDTH * screen.y / screen.x};
}

std::string GameController::LinkGame() {
    const GameSettings& settings = GameSettings::Current();
    return "https://" + settings.StoreHost + "/store/apps/details?id=" + EncodeQueryValue(settings.ApplicationId);
}

// Defined with the root, so the component base below it needs nothing of the root's.
GameController* BaseController::GetGameController() {
    // An unsuccessful search is not remembered, so a later call looks again.
    if (!_gameController) _gameController = Engine::SceneManager::FindObjectOfType<GameController>();
    return _gameController.Get();
}

void GameController::Awake() {
    const GameSettings& settings = GameSettings::Current();
    Consent::SetPolicy({settings.AskConsent, settings.ChildDirected});
    Engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    Engine::Debug::SetLogEnabled(false);
    Engine::GameObject& root = GetGameObject();
    DialogManager = root.GetComponentInChildren<::DialogManager>(true);
    AudioController = root.GetComponentInChildren<::AudioController>(true);
    AnalyticsController = root.GetComponentInChildren<::AnalyticsController>(true);
    PrefabController = root.GetComponentInChildren<::PrefabController>(true);
    AdsController = root.GetComponentInChildren<::AdsController>(true);
    // Looked for on the root itself, not among its children.
    FacebookHelper = root.GetComponent<::FacebookHelper>();
}

void GameController::Start() {
    TimeRWAds = CoinAdRest::LeftAtStart();
    Engine::Platform::Current().SetNeverSleep(true);
    Engine::SceneManager::DontDestroyOnLoad(&GetGameObject());
}

// The countdown runs on below zero, so readers must test for zero or less, not for equality.
void GameController::Update() { TimeRWAds -= Engine::Time::DeltaTime(); }

void GameController::OnApplicationPause(bool) { Preference::Instance().SaveData(); }

void GameController::OnApplicationQuit() { Preference::Instance().SaveData(); }
