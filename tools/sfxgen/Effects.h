#pragma once

#include <string>
#include <vector>

#include "tools/sfxgen/Dsp.h"

namespace sfx {

struct Effect {
    std::string FileName; // written as-is into the output folder
    Signal (*Make)();
};

// Every effect the game plays, in the order they are written.
const std::vector<Effect>& AllEffects();

} // namespace sfx
