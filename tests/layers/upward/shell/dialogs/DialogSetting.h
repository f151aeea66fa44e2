#pragma once
#include "puzzle/Bottle.h"
