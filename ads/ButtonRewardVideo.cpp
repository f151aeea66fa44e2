/*
 * Polls the ads manager for a ready rewarded video and sets the button's tappable state from the
 * answer.
 */
#include "ads/ButtonRewardVideo.h"

#include "ads/AdsManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"

namespace Sloshkit {

void ButtonRewardVideo::Start() {
    button = GetComponent<Engine::Button>();
    Check();
}

void ButtonRewardVideo::OnEnable() {
    // The button is null until Start finds it, and Start makes its own check.
    if (button) Check();
}

void ButtonRewardVideo::OnDisable() {
    if (button) button->SetInteractable(true);
}

void ButtonRewardVideo::Update() {
    _sinceCheck += Engine::Time::DeltaTime();
    if (_sinceCheck < CHECK_SECONDS) return;
    Check();
}

void ButtonRewardVideo::Check() {
    // Cleared on each check, whoever asked, so the next timed one comes a full interval later.
    _sinceCheck = 0;
    if (!button) return;
    AdsManager* manager = AdsManager::Instance();
    bool ready = manager && (placement.empty() ? manager->IsHasRewardVideo() : manager->IsHasRewardVideo(placement));
    button->SetInteractable(interactable && ready);
}

} // namespace Sloshkit
