#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "shell/base/BaseController.h"

class DialogManager;
class ScreenManager;
class AudioController;
class AnalyticsController;
class PrefabController;
class FacebookHelper;
class AdsController;

// The root component: created with the first scene, kept for the whole run. It publishes the
// long-lived controllers among its children, and saves the progress on pause, resume and quit.
class GameController : public BaseController {
public:
    static constexpr float SCREEN_GRAPHIC_WIDTH = 1080;
    static constexpr float SCREEN_GRAPHIC_HEIGHT = 1920;
    static constexpr int TARGET_FRAME_RATE = 60;

    static inline Engine::Ref<::DialogManager> DialogManager;
    static inline Engine::Ref<::ScreenManager> ScreenManager;
    static inline Engine::Ref<::AudioController> AudioController;
    static inline Engine::Ref<::AnalyticsController> AnalyticsController;
    static inline Engine::Ref<::PrefabController> PrefabController;
    static inline Engine::Ref<::FacebookHelper> FacebookHelper;
    static inline Engine::Ref<::AdsController> AdsController;

    float TimeRWAds = 0; // seconds until the shop's coin advertisement may be offered again

    static bool WidePhone();
    static Engine::Vector2 TrulySizeScreen();
    static std::string LinkGame();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
