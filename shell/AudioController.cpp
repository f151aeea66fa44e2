/*
 * Plays one-shot effects, looping music, repeating effects and haptic pulses. Clips are loaded by
 * name on first use and kept in AudioClips, and everything sounds through the one source that
 * AudioSource() returns. A repeating effect is a coroutine that goes on while its name is in
 * SoundEffectLoop, so taking the name out is how it is stopped. The music fade lives in _tween,
 * which PlayLoop and StopBackgroundMusic both kill before doing their own work.
 */
#include "shell/AudioController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ValueTween.h"
#include "puzzle/progress/Preference.h"

namespace {
const DataGame& Switches() { return Preference::Instance().DataGame; }
} // namespace

Engine::AudioSource& AudioController::AudioSource() {
    // The object's own source is preferred, and one is added only where there is none.
    if (!_audioSource) {
        Engine::AudioSource* source = GetComponent<Engine::AudioSource>();
        _audioSource = source ? source : GetGameObject().AddComponent<Engine::AudioSource>();
    }
    return *_audioSource;
}

// True means AudioClips holds a non-null clip under this name, which callers rely on when they
// dereference the entry. A failed load is not cached, so the next request tries again.
bool AudioController::CheckClipExist(const std::string& audioName) {
    if (AudioClips.count(audioName)) return true;
    Engine::AudioClipPtr clip = Engine::Resources::LoadAudioClip(audioName);
    if (!clip) return false;
    AudioClips[audioName] = clip;
    return true;
}

void AudioController::PlayOneShot(const std::string& audioName) {
    if (!Switches().IsSound || _paused) return;
    if (CheckClipExist(audioName)) AudioSource().PlayOneShot(*AudioClips[audioName]);
}

void AudioController::PlayOneShot(const Engine::AudioClip& audioClip) {
    if (Switches().IsSound && !_paused) AudioSource().PlayOneShot(audioClip);
}

void AudioController::PlayRandom(const std::vector<std::string>& audioNames) {
    if (audioNames.empty()) return;
    PlayOneShot(audioNames[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(audioNames.size())))]);
}

void AudioController::PlayLoop(const std::string& audioName) {
    // A fade still running would go on lowering the volume and, at its end, stop the source under
    // the new music.
    _tween.Kill();
    AudioSource().SetVolume(1);
    if (!Switches().IsMusic || !CheckClipExist(audioName)) return;
    AudioSource().Clip = AudioClips[audioName];
    AudioSource().Loop = true;
    AudioSource().Play();
}

// The level runs from 100 to 0 and is divided by 100, so at 50 the volume is 0.5.
void AudioController::StopBackgroundMusic(const std::string& audioName) {
    _tween.Kill();
    // The callbacks can run after this component is gone, so they test a Ref.
    Engine::Ref<AudioController> self(this);
    _tween = Engine::Tweens::Value(100, 0, MUSIC_FADE_SECONDS,
                                   [self](float level) {
                                       if (self) self->AudioSource().SetVolume(level / 100);
                                   })
                 .SetEase(Engine::Ease::Linear)
                 .SetTarget(GetInstanceId())
                 .OnComplete([self, audioName] {
                     if (!self) return;
                     self->AudioSource().Stop();
                     self->StopLoopSoundEffect(audioName);
                     // Restored only after the stop, so later sounds are not left at volume zero.
                     self->AudioSource().SetVolume(1);
                 });
}

void AudioController::StopSound() { AudioSource().Stop(); }

void AudioController::StopLoopSoundEffect(const std::string& audioName) {
    // Removes one entry: a name added twice must be stopped twice.
    auto found = std::find(SoundEffectLoop.begin(), SoundEffectLoop.end(), audioName);
    if (found != SoundEffectLoop.end()) SoundEffectLoop.erase(found);
}

void AudioController::StopAllLoopSoundEffect() { SoundEffectLoop.clear(); }

void AudioController::PlayLoopSoundEffect(const std::string& audioName) {
    // The routine takes the clip from the cache, so it is loaded first.
    if (!CheckClipExist(audioName)) return;
    SoundEffectLoop.push_back(audioName);
    StartCoroutine(_PlayLoopSoundEffect(audioName));
}

// The name is taken by value because the coroutine outlives the caller's string.
Engine::Routine AudioController::_PlayLoopSoundEffect(std::string audioName) {
    // Checked between repetitions, so a stop lets the current one play out.
    while (std::find(SoundEffectLoop.begin(), SoundEffectLoop.end(), audioName) != SoundEffectLoop.end()) {
        if (_paused) {
            co_await Engine::WaitUntil([this] { return !_paused; });
            continue; // it may have been taken off the list meanwhile
        }
        const Engine::AudioClip& clip = *AudioClips[audioName];
        AudioSource().PlayOneShot(clip);
        co_await Engine::WaitForSeconds(clip.Length);
    }
}

void AudioController::OnApplicationPause(bool paused) {
    _paused = paused;
    AudioSource().SetPaused(paused);
}

void AudioController::PlayVibrate() {
    if (Switches().IsVibrate) Engine::Platform::Current().PlayHaptic(Engine::HapticPulse::Medium);
}

void AudioController::PlayDeadVibrate() {
    if (Switches().IsVibrate) Engine::Platform::Current().PlayHaptic(Engine::HapticPulse::Heavy);
}
