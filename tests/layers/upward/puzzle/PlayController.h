#pragma once
#include "shell/GameScenes.h"
