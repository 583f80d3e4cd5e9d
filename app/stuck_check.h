// Whether a simple input has left a level stuck: settled, neither won nor lost, changed by the input, and
// no longer winnable. The game's own win outlook (game/mechanisms/win_outlook.h, what its stuck prompt asks)
// settles it first: a win that has left the screen is stuck without more ado. Otherwise the recorded win
// (whole, or from any of its later moves) is played after the input, and where that fails a short search
// from there has the last word.
#pragma once

#include <string>
#include <vector>

#include "app/explore.h"
#include "app/input_plan.h"

namespace App {

struct StuckCandidate {
    std::string name;  // how explore names the input
    InputPlan input;
    std::string changedNames;  // how it left the level (the objects moved or gone)
    std::string winGone;       // why the win outlook calls the level lost after it (empty: it may be won)
};

// Prints a line for each candidate that is stuck; returns how many are.
int ReportStuck(const Options& o, const ExploreArgs& a, const std::vector<StuckCandidate>& candidates);

}  // namespace App
