#pragma once
#include "shell/GameController.h"
