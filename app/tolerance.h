// `snoot tolerance`: how forgiving a level's recorded win is of a player's thumb. Each move of the win is
// played off by a little — the whole move a few frames early or late, its release alone early or late, its
// directions turned a few degrees — with the other moves as recorded, and the share of those copies that
// still win is printed per move and for the level.
#pragma once

#include <string>

#include "app/commands.h"

namespace App {

struct ToleranceArgs {
    int level = 0;
    std::string label;
    std::string solution;  // the winning script measured
    int frames = 3;        // moves and releases are shifted 1..frames frames either way
    double degrees = 4;    // directions are turned by ±degrees/2 and ±degrees
    int jobs = 1;
};

// 0 when measured (whatever the share), 1 when the script cannot be read or does not win the level.
int Tolerance(const Options& o, const ToleranceArgs& a);

}  // namespace App
