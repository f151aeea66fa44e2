#include "shell/stages/GameScenes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TemplateBuilder.h"
#include "puzzle/Bottle.h"
#include "puzzle/PlayController.h"
#include "puzzle/PlayScene.h"
#include "shell/GameController.h"
#include "shell/stages/LoadController.h"
#include "shell/stages/ScreenManager.h"
#include "ads/AdsController.h"
#include "ads/AdsManager.h"
#include "ads/facebook/FacebookAdsManager.h"
#include "ads/google/GoogleAdsManager.h"
#include "ads/ironsource/IronSourceManager.h"
#include "ads/unity/UnityAdsManager.h"
#include "sdk/ads/DemoAdOverlay.h"
#include "services/AnalyticsController.h"
#include "services/AnalyticsDelivery.h"
#include "services/FireBaseRemoteConfigController.h"
#include "services/FacebookHelper.h"
#include "services/GameNotificationsManager.h"
#include "services/NotificationConsole.h"
#include "services/NotificationController.h"
#include "services/NotificationTiming.h"
#include "puzzle/progress/ProgressReset.h"
#include "services/PushNotificationController.h"
#include "shell/AudioController.h"
#include "shell/DialogManager.h"
#include "shell/GameSettings.h"
#include "shell/PrefabController.h"
#include "shell/StageController.h"
#include "shell/PlayerNotice.h"
#include "shell/StorageNotice.h"
#include "shell/base/Session.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/dialogs/DialogTemplates.h"
#include "shell/helpers/CanvasHelper.h"
#include "shell/shop/DialogShop.h"

namespace {
using namespace Engine::TemplateBuilder;

// Dialogs and the loading overlay draw above every stage.
constexpr int ROOT_SORTING_ORDER = 100;

// The dialogs sit below the play stage, so the root hands them their way to the board.
void ConnectDialogsToTheBoard() {
    DialogShop::Closed = [] {
        if (ScreenManager* screens = GameController::ScreenManager.Get())
            if (PlayController* play = screens->PlayController.Get()) play->RefreshThemes();
    };
    DialogSetting::SymbolsSwitched = [] {
        for (Bottle* tube : Engine::SceneManager::FindObjectsOfType<Bottle>(true)) tube->RefreshGlyphs();
    };
    // A new player is a new install to the collector, and starts on a new first board; imported
    // progress opens its own board.
    const auto openBoard = [] {
        if (ScreenManager* screens = GameController::ScreenManager.Get()) screens->OpenStage(ScreenManager::GAME_SCENE::PLAY);
    };
    ProgressReset::AddListener(AnalyticsDelivery::ForgetInstall);
    ProgressReset::AddListener(openBoard);
    DialogSetting::ProgressImported = openBoard;
}

void BuildLoadScene() {
    Engine::GameObject* root = Engine::GameObject::Create("GameController");
    root->AddComponent<Engine::Canvas>()->SortingOrder = ROOT_SORTING_ORDER;
    // Only the storage notice is kept in the safe area: the dialogs' backdrops and the loading
    // overlay cover the notch too, and their panels sit centred, well inside any safe area.
    CanvasHelper* helper = CanvasHelper::AddTo(*root);
    Engine::GameObject* dialogsObject = Stretched("DialogManager", *root);
    auto* dialogs = dialogsObject->AddComponent<DialogManager>();
    dialogs->ParentDialog = &Stretched("Dialogs", *dialogsObject)->Transform();
    dialogs->LoadPrefab = DialogTemplates::Load();
    dialogs->SettingPrefab = DialogTemplates::Setting();
    dialogs->OptionPrefab = DialogTemplates::Option();
    dialogs->ShopPrefab = DialogTemplates::Shop();
    dialogs->ConsentPrefab = DialogTemplates::Consent();
    ConnectDialogsToTheBoard();
    auto* screens = Stretched("ScreenManager", *root)->AddComponent<ScreenManager>();
    Stretched("AudioController", *root)->AddComponent<AudioController>();
    Stretched("AnalyticsController", *root)->AddComponent<AnalyticsController>();
    auto* art = Stretched("PrefabController", *root)->AddComponent<PrefabController>();
    art->LoadPackagedArt();
    art->DialogManager = dialogs;
    Stretched("AdsController", *root)->AddComponent<AdsController>();
    Stretched("NotificationController", *root)->AddComponent<Sloshkit::NotificationController>();
    root->AddComponent<FacebookHelper>();
    root->AddComponent<GameController>();
    root->AddComponent<Session>();           // hears the game go to the background and come back
    GameController::ScreenManager = screens; // the switcher is the root's: the shell only holds it
    // Last, so the notices draw above the dialogs; both in the safe area.
    StorageNotice* storageNotice = StorageNotice::Create(*root);
    helper->SafeAreaTransform = &storageNotice->Transform();
    PlayerNotice::Create(storageNotice->GetGameObject());

    // The demo ads' canvas scales, and keeps its banner in the safe area, as the game's own do.
    DemoAds::Overlay& adOverlay = DemoAds::Overlay::Get();
    CanvasHelper::AddTo(adOverlay.GetGameObject(), &adOverlay.SafeArea());

    // The ads manager's own root: it and the network managers under it outlive every scene.
    Engine::GameObject* adsRoot = Engine::GameObject::Create("AdsManager");
    auto* ads = adsRoot->AddComponent<Sloshkit::AdsManager>();
    ads->googleAds = Engine::GameObject::Create("GoogleAdsManager", adsRoot)->AddComponent<Sloshkit::GoogleAdsManager>();
    ads->facebookAdsManager = Engine::GameObject::Create("FacebookAdsManager", adsRoot)->AddComponent<Sloshkit::FacebookAdsManager>();
    ads->ironSource = Engine::GameObject::Create("IronSourceManager", adsRoot)->AddComponent<Sloshkit::IronSourceManager>();
    ads->unityAdsManager = Engine::GameObject::Create("UnityAdsManager", adsRoot)->AddComponent<Sloshkit::UnityAdsManager>();
    Engine::GameObject::Create("FireBaseRemoteConfig")->AddComponent<Sloshkit::FireBaseRemoteConfigController>();
    // The push scheduler, the console and the notifications manager it drives, on one object that
    // outlives every scene.
    Engine::GameObject* notifications = Engine::GameObject::Create("NotificationConsole");
    auto* manager = notifications->AddComponent<Sloshkit::GameNotificationsManager>();
    notifications->AddComponent<Sloshkit::NotificationConsole>()->manager = manager;
    notifications->AddComponent<Sloshkit::PushNotificationController>()->MaxItemsPerDocument = GameSettings::Current().MaxPushesPerDocument;
    Sloshkit::NotificationTiming::SetQuietHours(GameSettings::Current().QuietHours);

    Engine::GameObject* stage = Engine::GameObject::Create("LoadStage");
    screens->LoadController = stage->AddComponent<LoadController>();
}

void BuildMainScene() {
    Engine::GameObject* root = Engine::GameObject::Create("MainStage");
    root->AddComponent<Engine::Canvas>();
    CanvasHelper::AddTo(*root);
    root->AddComponent<MainController>();
}
} // namespace

void RegisterGameScenes() {
    Engine::SceneManager::Register(ScreenManager::SceneName(ScreenManager::GAME_SCENE::LOAD), BuildLoadScene);
    Engine::SceneManager::Register(ScreenManager::SceneName(ScreenManager::GAME_SCENE::MAIN), BuildMainScene);
    Engine::SceneManager::Register(ScreenManager::SceneName(ScreenManager::GAME_SCENE::PLAY), BuildPlayScene);
}
