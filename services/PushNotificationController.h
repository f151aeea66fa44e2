#pragma once
#include <cstdint>
#include <string>

#include "shell/base/Singleton.h"

namespace Sloshkit {

// Schedules each new version of the remotely configured push schedule once, through the console.
class PushNotificationController : public Singleton<PushNotificationController> {
public:
    static inline const std::string KEY_SETUP_PUSH_DAY = "setup_push_day";
    static inline const std::string KEY_SETUP_PUSH_DAY_VERSION = "setup_push_day_version";
    // The remote-configuration key of the schedule; the scheduler gives it its check.
    static inline const std::string REMOTE_KEY = "push_day";

    // A phone's usual limit of pending local notifications.
    static constexpr int32_t DEFAULT_MAX_ITEMS_PER_DOCUMENT = 64;

    bool IsSetup = false;
    int32_t Version = 0;
    // Items of a document past this many are refused, with one line naming how many.
    int32_t MaxItemsPerDocument = DEFAULT_MAX_ITEMS_PER_DOCUMENT;

    // The text of the remote "push_day" value. Empty text and documents whose "pushData" is null
    // are ignored; text that does not map raises JsonMappingError. A version is stored as done
    // only once its items are queued, so without a console ready to schedule it is tried again
    // with the next document, and so is one that comes while the player has notifications off.
    // The items are saved to the device at once.
    void SetUpPushNotificationDay(const std::string& jsonData);

protected:
    void Awake() override;
};

} // namespace Sloshkit
