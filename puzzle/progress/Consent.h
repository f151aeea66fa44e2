#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"

// The player's two consent answers: may ads be personalised, may anonymous usage data be shared.
// Each is kept in the store under a key of its own, apart from the progress record. The build's
// policy says what an unasked question means: with the question off, ads are personalised and no
// usage data leaves the device; a child-directed game never personalises ads nor shares usage
// data, whatever was stored, and asks nothing.
class Consent {
public:
    static inline const std::string ADS_KEY = "consent_ads";     // PERSONALISED or LIMITED
    static inline const std::string USAGE_KEY = "consent_usage"; // YES or NO
    static inline const std::string PERSONALISED = "personalised";
    static inline const std::string LIMITED = "limited";
    static inline const std::string YES = "yes";
    static inline const std::string NO = "no";

    enum class Question { Ads,
                          Usage };
    struct Policy {
        bool Ask = true;
        bool ChildDirected = false;
    };
    static void SetPolicy(Policy policy); // the build's settings, at start
    static const Policy& CurrentPolicy();

    // Unset while the question waits for the player (no ad may load until it is answered).
    static std::optional<bool> AdsPersonalised();
    // Unset while unanswered; nothing leaves the device until it is true.
    static std::optional<bool> UsageShared();
    static bool SharesUsage() { return UsageShared().value_or(false); }
    // Whether the player is to be asked this question (the policy asks, and it is unanswered).
    static bool Asks(Question question);

    // The player's answers (the dialog, the settings, the command line); each is stored at once
    // and told to the listeners, the same answer again too.
    static void AnswerAds(bool personalised);
    static void AnswerUsage(bool shared);
    // `listener` hears every answer (the question and its stored text) while `owner` lives.
    static void OnAnswer(Engine::Ref<Engine::Object> owner, std::function<void(Question, const std::string&)> listener);
};
