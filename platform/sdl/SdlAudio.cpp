/*
 * Plays sound files through SDL_mixer, loading each file at most once and keeping the result by
 * name until destruction. One-shots and the loop both go through Clip() and then Play(), which
 * sets the volume, starts the channel and applies a pause already in force. _open is set only once
 * the device has opened, and without it the play, stop and volume calls do nothing. SDL's audio
 * subsystem has to be up before construction.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "platform/sdl/AlsaMessages.h"

namespace Engine {
namespace {
constexpr int FREQUENCY = 44100;
constexpr int STEREO = 2;
// At 44100 Hz, 1024 samples per channel are about 23 ms of sound in each buffer.
constexpr int BUFFER_SAMPLES = 1024;

// Maps 0..1 to SDL_mixer's 0..128 and clamps anything outside: 0.3 gives 38.4, rounded to 38.
int MixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

SdlAudio::SdlAudio() {
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO)) {
        Diagnostics::Info("no audio device; running without sound");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, STEREO, BUFFER_SAMPLES) != 0) {
        const std::string alsa = LastAlsaMessage();
        Diagnostics::Info(std::string("cannot open the audio device (") + Mix_GetError() + (alsa.empty() ? "" : "; " + alsa) +
                          "); running without sound");
        return;
    }
    _open = true;
    Mix_AllocateChannels(CHANNELS);
    // Channels 1 to 15 form the group; the loop's channel 0 stays outside it, so a one-shot cannot
    // take it over.
    Mix_GroupChannels(LOOP_CHANNEL + 1, CHANNELS - 1, ONE_SHOT_GROUP);
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) Diagnostics::Info("audio goes to the dummy driver; nothing is heard");
}

SdlAudio::~SdlAudio() {
    if (!_open) return;
    // No channel may still be playing a chunk when it is freed below.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : _clips)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
}

Mix_Chunk* SdlAudio::Clip(const std::string& file) {
    if (auto cached = _clips.find(file); cached != _clips.end()) return cached->second;
    auto bytes = Resources::ReadFile(file); // says itself why it cannot be read
    // The final 1 has SDL_mixer close the stream. The chunk holds its own decoded samples, so
    // `bytes` need only last through this call.
    Mix_Chunk* chunk = bytes ? Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1) : nullptr;
    if (bytes && !chunk) Diagnostics::Error("cannot load sound " + file + ": " + Mix_GetError());
    _clips[file] = chunk; // a failure is remembered, so it is reported once
    return chunk;
}

void SdlAudio::Play(int channel, Mix_Chunk* chunk, float volume, int loops) {
    Mix_Volume(channel, MixVolume(volume)); // before it starts, so no buffer plays at the old volume
    Mix_PlayChannel(channel, chunk, loops);
    if (_paused) Mix_Pause(channel);
}

void SdlAudio::PlayOneShot(const std::string& file, float volume) {
    if (!_open) return;
    Mix_Chunk* chunk = Clip(file);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(ONE_SHOT_GROUP);
    if (channel < 0) channel = Mix_GroupOldest(ONE_SHOT_GROUP); // all busy: the oldest sound gives way
    if (channel >= 0) Play(channel, chunk, volume, 0);
}

void SdlAudio::PlayLoop(const std::string& file, float volume) {
    if (!_open) return;
    if (Mix_Chunk* chunk = Clip(file)) Play(LOOP_CHANNEL, chunk, volume, -1);
}

void SdlAudio::Stop() {
    if (_open) Mix_HaltChannel(-1);
}

void SdlAudio::SetVolume(float volume) {
    if (_open) Mix_Volume(-1, MixVolume(volume));
}

void SdlAudio::SetPaused(bool paused) {
    // Remembered for Play(), because pausing all channels does not hold a clip started later.
    _paused = paused;
    if (!_open) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

} // namespace Engine
