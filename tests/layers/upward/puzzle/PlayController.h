#pragma once
#include "shell/stages/GameScenes.h"
