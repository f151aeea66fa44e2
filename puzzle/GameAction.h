#pragma once
#include "engine/core/Object.h"

class Bottle;

// One pour of the undo history.
struct GameAction {
    Engine::Ref<Bottle> BottlePour;   // the tube that poured
    Engine::Ref<Bottle> BottlePoured; // the tube that received
};
