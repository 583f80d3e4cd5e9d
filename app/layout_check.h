// The layout check: what a player would find wrong on a screen, read from the live UI tree of a state —
// a button off the screen or out of its panel, two buttons over each other, a button whose centre something
// else takes, a text drawn past its box or its panel, a HUD element over a level object the nose can touch.
#pragma once

#include <string>
#include <vector>

#include "app/commands.h"

namespace snoot {
class Engine;
}

namespace App {

// One line per fault on the screen `engine` shows: "STATE: what, naming the elements".
std::vector<std::string> CheckLayout(const std::string& state, snoot::Engine& engine);

int RunCheckLayout(const Options& o);

}  // namespace App
