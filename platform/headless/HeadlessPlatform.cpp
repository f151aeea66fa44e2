/*
 * Answers platform queries from plain fields and turns requests for sound, haptics and addresses
 * into Recorder entries. Drawing goes to an off-screen target made on first need and made again
 * when the screen size changes; presenting, screenshots and preparing objects share it through
 * MakeOffscreen.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/resources/AudioClip.h"
#include "engine/platform/Recorder.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"

namespace Engine {

// Both are defined here because the header only forward-declares Offscreen and Renderer, and
// unique_ptr needs the complete types to destroy them.
HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() = default;

// A square screen counts as portrait, since the comparison is strict.
ScreenOrientation HeadlessPlatform::Orientation() const {
    return Screen.x > Screen.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void HeadlessPlatform::SetNeverSleep(bool neverSleep) {
    _neverSleep = neverSleep;
    Recorder::Add("never-sleep", neverSleep ? "true" : "false");
}

NetworkReachability HeadlessPlatform::Reachability() const {
    return Offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void HeadlessPlatform::OpenURL(const std::string& url) { Recorder::Add("open-url", url); }

void HeadlessPlatform::PlayHaptic(HapticPulse pulse) { Recorder::Add("haptic", pulse == HapticPulse::Heavy ? "heavy" : "medium"); }

// Only the clip's path is recorded; the volume passed with a sound or loop is dropped.
void HeadlessPlatform::PlayOneShot(const AudioClip& clip, float) { Recorder::Add("sound", clip.Path); }
void HeadlessPlatform::PlayLoop(const AudioClip& clip, float) { Recorder::Add("loop", clip.Path); }
void HeadlessPlatform::StopAudio() { Recorder::Add("stop", ""); }
// std::to_string writes six decimals, so 0.5 is recorded as "0.500000".
void HeadlessPlatform::SetAudioVolume(float volume) { Recorder::Add("volume", std::to_string(volume)); }
void HeadlessPlatform::SetAudioPaused(bool paused) { Recorder::Add("audio-paused", paused ? "true" : "false"); }

void HeadlessPlatform::Present() {
    if (DrawsFrames) DrawOffscreen();
}

// Draws the current state afresh whether or not DrawsFrames is set. Without a target the result is
// the failure message itself.
std::string HeadlessPlatform::SaveScreenshot(const std::string& path) {
    return DrawOffscreen() ? _offscreen->SavePng(path) : "no offscreen target to save as " + path;
}

std::uint64_t HeadlessPlatform::RasterizedPixels() const { return _renderer ? _renderer->RasterizedPixels() : 0; }

// Checks DrawsFrames first, so a run that draws no frames does not create a target just to prepare
// objects.
void HeadlessPlatform::PrepareToDraw(const GameObject& object) {
    if (DrawsFrames && MakeOffscreen()) _renderer->Prepare(object);
}

bool HeadlessPlatform::MakeOffscreen() {
    if (_offscreen && _offscreen->Surface().w == int(Screen.x) && _offscreen->Surface().h == int(Screen.y)) return true;
    // The renderer is built on the target's handle, so it must go before the target is replaced.
    _renderer.reset();
    _offscreen = std::make_unique<Offscreen>(static_cast<int>(Screen.x), static_cast<int>(Screen.y));
    if (!_offscreen->IsValid()) {
        // Dropped so that the next call tries again instead of taking the invalid target for a
        // match.
        _offscreen.reset();
        return false;
    }
    _renderer = std::make_unique<Engine::Renderer>(_offscreen->Handle());
    return true;
}

bool HeadlessPlatform::DrawOffscreen() {
    if (!MakeOffscreen()) return false;
    _renderer->Draw();
    return true;
}

} // namespace Engine
