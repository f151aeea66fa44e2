#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"

namespace Engine {

class Offscreen;
class Renderer;

// The platform without a device: screen facts that scripts and tests set, a virtual frame clock
// (1/60 s a frame, no waiting), and a record of every request (sounds, haptics, addresses —
// never opened for real) in the Recorder. Screenshots are drawn off screen.
class HeadlessPlatform : public Platform {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60;

    HeadlessPlatform();
    ~HeadlessPlatform() override;

    Vector2 Screen{1080, 1920};
    std::optional<Rect> Safe; // the whole screen when absent
    bool Offline = false;
    bool Mobile = true;
    bool DrawsFrames = false; // Present draws off screen too (timing the drawing without a display)
    // Pixels of the sprite pictures its drawing has made so far (for tests).
    std::uint64_t RasterizedPixels() const;

    Vector2 ScreenSize() const override { return Screen; }
    Rect SafeArea() const override { return Safe.value_or(Rect{0, 0, Screen.x, Screen.y}); }
    bool IsMobile() const override { return Mobile; }
    void SetScreenSize(Vector2 pixels) override { Screen = pixels; }
    void SetSafeArea(std::optional<Rect> pixels) override { Safe = pixels; }
    ScreenOrientation Orientation() const override;
    void SetNeverSleep(bool neverSleep) override;
    NetworkReachability Reachability() const override;
    void OpenURL(const std::string& url) override;
    void PlayHaptic(HapticPulse pulse) override;
    void PlayOneShot(const AudioClip& clip, float volume) override;
    void PlayLoop(const AudioClip& clip, float volume) override;
    void StopAudio() override;
    void SetAudioVolume(float volume) override;
    void SetAudioPaused(bool paused) override;

    bool PumpEvents() override { return true; }
    float FrameSeconds() override { return FRAME_SECONDS; }
    void Present() override;
    void WaitForNextFrame(int) override {}
    std::string SaveScreenshot(const std::string& path) override;
    void PrepareToDraw(const GameObject& object) override; // only when it draws frames

    bool NeverSleep() const { return _neverSleep; }

private:
    bool DrawOffscreen(); // false when no off-screen target can be made
    bool MakeOffscreen(); // a target of the screen's size, with its renderer; false when none can be
    bool _neverSleep = false;
    std::unique_ptr<Offscreen> _offscreen; // made at the first screenshot, at that screen size
    std::unique_ptr<Engine::Renderer> _renderer;
};

} // namespace Engine
