#include "services/PushNotificationController.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "sdk/firebase/RemoteConfig.h"
#include "services/FireBaseEntity.h"
#include "services/NotificationConsole.h"
#include "services/NotificationSwitch.h"
#include "shell/base/MPHelper.h"

namespace Sloshkit {

void PushNotificationController::Awake() {
    Engine::SceneManager::DontDestroyOnLoad(&GetGameObject());
    Firebase::RemoteConfig::SetCheck(REMOTE_KEY, FireBaseEntity::PushFirebaseData::CheckDocument);
}

void PushNotificationController::SetUpPushNotificationDay(const std::string& jsonData) {
    auto data = FireBaseEntity::PushFirebaseData::ParseData(jsonData);
    if (!data || !data->pushData) return;
    IsSetup = Engine::PlayerPrefs::GetInt(KEY_SETUP_PUSH_DAY, 0) == 1;
    Version = Engine::PlayerPrefs::GetInt(KEY_SETUP_PUSH_DAY_VERSION, 0);
    MPHelper::DebugLog("SetUpPushNotificationDay=>" + std::to_string(data->Version) + "  =>" + std::to_string(Version));
    bool replaces = Version < data->Version;
    if (!replaces && IsSetup) return;

    if (!NotificationSwitch::IsOn()) {
        Engine::Diagnostics::Info("push schedule version " + std::to_string(data->Version) +
                                  " not set up: the player switched notifications off; it is tried again with the next document");
        return;
    }
    NotificationConsole* console = NotificationConsole::Instance();
    if (!console || !console->CanSchedule()) {
        Engine::Diagnostics::Error("push schedule version " + std::to_string(data->Version) +
                                   " not set up: the notification console has no manager ready; it is tried again with the next document");
        return;
    }
    if (replaces) {
        console->manager->CancelAllNotifications();
        IsSetup = false;
    }
    std::vector<FireBaseEntity::PushFireBaseItemData> items;
    size_t refused = 0;
    for (const auto& item : *data->pushData) {
        if (!item) continue;
        if (items.size() < static_cast<size_t>(std::max(MaxItemsPerDocument, 0))) items.push_back(*item);
        else ++refused;
    }
    if (refused > 0)
        Engine::Diagnostics::Error("push schedule version " + std::to_string(data->Version) + ": " + std::to_string(refused) + " of its " +
                                   std::to_string(items.size() + refused) + " items refused; at most " +
                                   std::to_string(MaxItemsPerDocument) + " are scheduled a document");
    console->SendNotifications(items);

    IsSetup = true;
    Version = data->Version;
    Engine::PlayerPrefs::SetInt(KEY_SETUP_PUSH_DAY, 1);
    Engine::PlayerPrefs::SetInt(KEY_SETUP_PUSH_DAY_VERSION, Version);
}

} // namespace Sloshkit
