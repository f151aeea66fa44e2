#pragma once
#include "puzzle/PlayController.h"
