/*
 * Forwards playback to the current platform with this source's volume; no call tells the platform
 * which source made it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/platform/Platform.h"

namespace Engine {

void AudioSource::SetVolume(float volume) {
    // Out-of-range values are clamped, so 1.5 becomes 1.
    _volume = std::clamp(volume, 0.0f, 1.0f);
    Platform::Current().SetAudioVolume(_volume);
}

void AudioSource::Play() {
    // Without a clip, nothing starts.
    if (!Clip) return;
    if (Loop) Platform::Current().PlayLoop(*Clip, _volume);
    else Platform::Current().PlayOneShot(*Clip, _volume);
}

void AudioSource::PlayOneShot(const AudioClip& clip) { Platform::Current().PlayOneShot(clip, _volume); }

void AudioSource::Stop() { Platform::Current().StopAudio(); }

void AudioSource::SetPaused(bool paused) { Platform::Current().SetAudioPaused(paused); }

} // namespace Engine
