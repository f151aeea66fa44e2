/*
 * Plays a generated WAV file through SdlAudio and asks SDL_mixer itself which channels are
 * playing, paused and how loud. The fixture starts SDL audio, writes the clip and collects
 * diagnostic lines; each test then makes its own SdlAudio, which is destroyed at the end of the
 * test body, before TearDown shuts the audio subsystem down.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/sdl/SdlAudio.h"

namespace {
// Two seconds of 16-bit mono silence: long enough to still play while the test looks.
void WriteSilence(const std::filesystem::path& file) {
    // 22050 samples a second for two seconds is 44100 samples, or 88200 bytes.
    const uint32_t rate = 22050, samples = rate * 2, bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Both helpers write a number as it lies in memory. WAV fields are little-endian, so the host
    // has to be too.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // header make 36, then the samples.
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16); // format chunk size
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2); // bytes per second
    u16(2);        // bytes per frame
    u16(16);       // bits per sample
    out << "data";
    u32(bytes);
    std::vector<char> silence(bytes, 0);
    out.write(silence.data(), std::streamsize(silence.size()));
}
} // namespace

// The mixer on SDL's dummy audio driver: it plays (silently) in real time, so channel states
// can be read back.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when the audio subsystem starts, so it has to be set first.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // The process id keeps test processes that run side by side from sharing a clip.
        Clip = (std::filesystem::temp_directory_path() / ("tintrove-audio-" + std::to_string(getpid()) + ".wav")).string();
        WriteSilence(Clip);
        Engine::Diagnostics::SetSink([this](const std::string& line) { Lines.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must not outlive it.
        Engine::Diagnostics::SetSink(nullptr);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::filesystem::remove(Clip);
    }
    std::string Clip;
    std::vector<std::string> Lines;
};

TEST_F(AudioTest, OneShotsMixTheLoopIsReplacedAndStopCutsEverything) {
    Engine::SdlAudio audio;
    ASSERT_TRUE(audio.IsAvailable());
    audio.PlayOneShot(Clip, 0.5f);
    audio.PlayOneShot(Clip, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 2) << "two effects in the same frame both play";
    audio.PlayLoop(Clip, 1.0f);
    audio.PlayLoop(Clip, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 3) << "a new loop replaces the old one";
    EXPECT_EQ(Mix_Playing(Engine::SdlAudio::LOOP_CHANNEL), 1);

    audio.SetVolume(0.25f);
    // A volume of -1 only queries. A quarter of SDL_mixer's maximum of 128 is 32, also on the
    // channel whose clip was started at 0.5.
    for (int channel = 0; channel < Engine::SdlAudio::CHANNELS; ++channel) EXPECT_EQ(Mix_Volume(channel, -1), 32);

    audio.Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, PausedChannelsHoldAndWhatStartsMeanwhileStartsHeld) {
    Engine::SdlAudio audio;
    ASSERT_TRUE(audio.IsAvailable());
    audio.PlayLoop(Clip, 1.0f);
    audio.PlayOneShot(Clip, 1.0f);
    audio.SetPaused(true);
    audio.PlayOneShot(Clip, 1.0f);
    audio.PlayLoop(Clip, 1.0f);
    // Mix_Playing counts paused channels too. Two effects and one loop make 3, as the second loop
    // takes the place of the first.
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_EQ(Mix_Paused(-1), 3) << "every channel holds, the ones started while paused too";
    audio.SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 3) << "and each goes on from where it held";
}

TEST_F(AudioTest, UnreadableClipIsReportedOnce) {
    Engine::SdlAudio audio;
    Lines.clear(); // the dummy driver's notice
    audio.PlayOneShot("/nonexistent/sound.wav", 1);
    audio.PlayOneShot("/nonexistent/sound.wav", 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Lines.size(), 1u);
}

TEST_F(AudioTest, WithoutAnAudioDeviceEverythingIsSkipped) {
    // Quitting before SdlAudio is made leaves it no audio to open. TearDown's second quit finds
    // nothing left to stop.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Engine::SdlAudio audio;
    EXPECT_FALSE(audio.IsAvailable());
    EXPECT_EQ(Lines.size(), 1u) << "one line says there is no sound";
    // Nothing is asserted here: the calls only have to return without a device.
    audio.PlayOneShot(Clip, 1);
    audio.PlayLoop(Clip, 1);
    audio.Stop();
    audio.SetVolume(0.5f);
}
