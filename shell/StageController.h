#pragma once
#include "shell/base/BaseController.h"

// A stage of the game (load, main, play); the stage switcher opens and closes it.
class StageController : public BaseController {
public:
    virtual void OnStageOpen() {}
    virtual void OnStageClose() {}
};

class MainController : public StageController {};
