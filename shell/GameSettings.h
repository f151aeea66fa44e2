#pragma once
#include <cstdint>
#include <string>

#include "services/AnalyticsDelivery.h"
#include "services/NotificationTiming.h"
#include "services/PushNotificationController.h"

// Settings of this build that are not game rules: where the store page and the remote
// configuration live, how much of a remote push schedule is taken, and how the player's consent is
// asked.
struct GameSettings {
    std::string StoreHost = "play.google.com";
    std::string ApplicationId = "com.sloshkit.tintrove";
    std::string RemoteConfigSource; // https:// or file:// address of the document; empty: none
    // From 0 to MAX_PUSHES_PER_DOCUMENT; the items of a push schedule past this many are refused.
    int32_t MaxPushesPerDocument = Sloshkit::PushNotificationController::DEFAULT_MAX_ITEMS_PER_DOCUMENT;
    static constexpr int32_t MAX_PUSHES_PER_DOCUMENT = 500; // an Android app's limit of pending alarms
    bool AskConsent = true;                                 // false: ads personalised and no usage data, unasked
    bool ChildDirected = false;                             // non-personalised ads and no usage data, unasked
    // The usage events' collector ("AnalyticsEndpoint") and when its batches and queue are written
    // ("AnalyticsBatchEvents", "AnalyticsBatchSeconds", "AnalyticsPersistEvents", "AnalyticsPersistSeconds").
    AnalyticsDelivery::Settings Analytics;
    Sloshkit::QuietHours QuietHours; // "22:00-08:00" in local time; empty: none

    // The packaged "GameSettings" resource, with these defaults for what it does not set.
    static const GameSettings& Current();
    // The settings `text` gives; with one line, the defaults for a value out of range, and all of
    // them for text that is not a valid settings object.
    static GameSettings Parse(const std::string& text);
};
