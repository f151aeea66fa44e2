#include "engine/time/Timers.h"

#include "engine/scene/Lifecycle.h"
