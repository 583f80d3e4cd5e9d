// The screen tour: the shipped game driven headless into every screen state a player can reach — the main
// menu at several coin counts, the levels menu at several stages of progress (with the real level list and
// with one three times longer), the shop, every decor group, every level's start, the win panel with its
// coin shower and bonus bar, the reward window, the lose panel and the congratulations screen.
//
// Each state is reached in a fresh game (preferences in memory) by calling the game's own handlers, so a
// covered or misplaced button never keeps the tour from a state: finding such faults is what the tour is for.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/commands.h"

namespace snoot {
class Engine;
class Host;
}  // namespace snoot

namespace App {

// One state as it is shown: its name (a file name stem, e.g. "levels_menu_midway") and the running game.
struct TourStop {
    std::string name;
    snoot::Engine& engine;
    snoot::Host& host;
};

// Visits every state in a fixed order (only those `only` accepts, when given). Returns the states that could
// not be reached, one line each.
std::vector<std::string> TourScreens(const Options& o, const std::function<void(TourStop&)>& visit,
                                     const std::function<bool(const std::string&)>& only = {});

}  // namespace App
