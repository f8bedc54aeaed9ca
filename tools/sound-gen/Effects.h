#pragma once

#include "tools/sound-gen/Synth.h"

#include <string>
#include <vector>

namespace soundgen {

struct Effect {
    std::string fileName;
    Signal signal;
};

// Every sound file of the game, synthesised.
std::vector<Effect> allEffects();

} // namespace soundgen
