/*
 * Answers platform queries from plain fields and turns requests into entries of one list, in call
 * order, stamped with the game clock. Nothing is played or opened, so a caller sets the fields,
 * runs the game and then counts entries by kind and detail.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>

#include "engine/resources/AudioClip.h"
#include "engine/time/Time.h"

namespace Engine {

void HeadlessPlatform::Add(std::string kind, std::string detail) {
    Records.push_back({std::move(kind), std::move(detail), Time::TimeSinceStart()});
}

ScreenOrientation HeadlessPlatform::Orientation() const {
    // A square screen counts as portrait.
    return Screen.x > Screen.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void HeadlessPlatform::SetNeverSleep(bool neverSleep) {
    // The flag holds the latest value, while the list gains an entry on each call, even when the
    // value is unchanged.
    _neverSleep = neverSleep;
    Add("never-sleep", neverSleep ? "true" : "false");
}

NetworkReachability HeadlessPlatform::Reachability() const {
    return Offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void HeadlessPlatform::OpenURL(const std::string& url) { Add("open-url", url); }

void HeadlessPlatform::PlayHaptic(HapticPulse pulse) { Add("haptic", pulse == HapticPulse::Heavy ? "heavy" : "medium"); }

// The volume is not part of the entry for a sound or a loop; only the clip path is.
void HeadlessPlatform::PlayOneShot(const AudioClip& clip, float) { Add("sound", clip.Path); }
void HeadlessPlatform::PlayLoop(const AudioClip& clip, float) { Add("loop", clip.Path); }
void HeadlessPlatform::StopAudio() { Add("stop", ""); }
// std::to_string writes six decimals, so 0.5 is recorded as "0.500000", and a detail passed to
// Count must match that text exactly.
void HeadlessPlatform::SetAudioVolume(float volume) { Add("volume", std::to_string(volume)); }

size_t HeadlessPlatform::Count(const std::string& kind, const std::string& detail) const {
    return static_cast<size_t>(std::count_if(Records.begin(), Records.end(), [&](const Record& record) {
        return record.Kind == kind && (detail.empty() || record.Detail == detail);
    }));
}

} // namespace Engine
