#pragma once
#include "engine/routine/Routine.h"
#include "shell/StageController.h"

// The first stage: shows the loading overlay, and half a second later opens the play stage.
class LoadController : public StageController {
public:
    static constexpr float OPEN_PLAY_DELAY = 0.5f;

protected:
    void Start() override;

private:
    Engine::Routine OpenPlayLater();
};
