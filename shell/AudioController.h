#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/resources/AudioClip.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "shell/base/BaseController.h"

// The one place the game makes sound and haptic feedback. Every operation reads the player's
// switches at the moment it is called.
class AudioController : public BaseController {
public:
    static constexpr float MUSIC_FADE_SECONDS = 0.5f;

    std::map<std::string, Engine::AudioClipPtr> AudioClips; // loaded so far, never emptied
    std::vector<std::string> SoundEffectLoop;               // effects that keep repeating

    Engine::AudioSource& AudioSource();
    bool CheckClipExist(const std::string& audioName);
    void PlayOneShot(const std::string& audioName);
    void PlayOneShot(const Engine::AudioClip& audioClip);
    void PlayRandom(const std::vector<std::string>& audioNames);
    void PlayLoop(const std::string& audioName);
    void StopBackgroundMusic(const std::string& audioName);
    void StopSound();
    void StopLoopSoundEffect(const std::string& audioName);
    void StopAllLoopSoundEffect();
    // Starts repeating an effect until it is removed from SoundEffectLoop.
    void PlayLoopSoundEffect(const std::string& audioName);
    void PlayVibrate();
    void PlayDeadVibrate();

protected:
    // While the app is paused (a full-screen ad covers the game, or it is in the background) no
    // new effect plays, and what was playing (music, a pour, a looped effect) holds until resumed.
    void OnApplicationPause(bool paused) override;

private:
    bool _paused = false;
    Engine::Routine _PlayLoopSoundEffect(std::string audioName);
    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::Tween _tween;
};
