#pragma once
#include "engine/resources/AudioClip.h"
#include "engine/scene/Component.h"

namespace Engine {

// The one audio output of an object, played through the platform's mixer.
class AudioSource : public Component {
public:
    AudioClipPtr Clip;
    bool Loop = false;

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    void Play();                             // Clip, looping when Loop is set
    void PlayOneShot(const AudioClip& clip); // mixed over whatever plays
    void Stop();                             // everything on the output, at once
    void SetPaused(bool paused);             // holds everything on the output, or lets it go on

private:
    float _volume = 1;
};

} // namespace Engine
