#pragma once
#include <SDL_mixer.h>

#include <map>
#include <string>

namespace Engine {

// The game's one audio output on SDL_mixer: the looping clip has a channel of its own, one-shots
// take any other free channel and mix over what plays, and stopping cuts every channel at once.
// Without an audio device everything is silently skipped.
class SdlAudio {
public:
    static constexpr int CHANNELS = 16;
    static constexpr int LOOP_CHANNEL = 0;
    static constexpr int ONE_SHOT_GROUP = 1; // every other channel

    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsAvailable() const { return _open; }
    void PlayOneShot(const std::string& file, float volume);
    void PlayLoop(const std::string& file, float volume);
    void Stop();
    void SetVolume(float volume);
    // Holds every channel where it is; a clip started meanwhile starts held.
    void SetPaused(bool paused);

private:
    Mix_Chunk* Clip(const std::string& file); // loaded on first use; null (one line) when unreadable
    void Play(int channel, Mix_Chunk* chunk, float volume, int loops);

    bool _open = false;
    bool _paused = false;
    std::map<std::string, Mix_Chunk*> _clips;
};

} // namespace Engine
