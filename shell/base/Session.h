#pragma once
#include <chrono>

#include "engine/scene/Component.h"

// A session of play: the run, or a return to the game after NEW_SESSION_AFTER or more in the
// background. The component on the game's root hears the application go and come back (more of
// them count once); whatever counts per session (the ads' caps, analytics) reads Number.
class Session : public Engine::Component {
public:
    static constexpr std::chrono::minutes NEW_SESSION_AFTER{30};

    static int Number(); // 1 for the run's first

protected:
    void OnApplicationPause(bool paused) override;
};
