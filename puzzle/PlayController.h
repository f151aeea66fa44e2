#pragma once
#include "shell/StageController.h"

// The play stage: the board, the tap state machine, pours, undo, the extra tube and the win.
class PlayController : public StageController {};
