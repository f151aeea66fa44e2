#pragma once
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace Engine {

// The platform without a device: fixed screen facts, and a record of every request (sounds,
// haptics, addresses — never opened for real) for tests and the script driver to check.
class HeadlessPlatform : public Platform {
public:
    struct Record {
        std::string Kind;   // "sound", "loop", "stop", "volume", "haptic", "open-url", "never-sleep"
        std::string Detail; // clip path, pulse, address, value
        double Time;        // game clock time
    };

    Vector2 Screen{1080, 1920};
    Rect Safe{0, 0, 1080, 1920};
    bool Offline = false;
    std::vector<Record> Records;

    Vector2 ScreenSize() const override { return Screen; }
    Rect SafeArea() const override { return Safe; }
    ScreenOrientation Orientation() const override;
    void SetNeverSleep(bool neverSleep) override;
    NetworkReachability Reachability() const override;
    void OpenURL(const std::string& url) override;
    void PlayHaptic(HapticPulse pulse) override;
    void PlayOneShot(const AudioClip& clip, float volume) override;
    void PlayLoop(const AudioClip& clip, float volume) override;
    void StopAudio() override;
    void SetAudioVolume(float volume) override;

    // How many records of this kind (and detail, when given) there are.
    size_t Count(const std::string& kind, const std::string& detail = "") const;
    bool NeverSleep() const { return _neverSleep; }

private:
    void Add(std::string kind, std::string detail);
    bool _neverSleep = false;
};

} // namespace Engine
