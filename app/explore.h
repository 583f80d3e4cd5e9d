// `snoot explore`: simple inputs on one level and what they end in (one-press wins and soft locks fail).
#pragma once

#include <cstdint>
#include <string>

#include "app/commands.h"

namespace App {

struct ExploreArgs {
    int level = 0;
    std::string label;
    std::string solution;  // the recorded winning script, whose first move is tried alone
    int jobs = 1;
    int samples = 0;  // random short inputs to play for the share that wins (0: none)
    uint64_t seed = 1;
    bool verbose = false;   // every input's outcome, not only the faults
    bool every = false;     // play the whole battery even after a one-press win (it stops at the first)
    bool quick = false;     // only idling and the 16-direction pushes: the soft locks and the difficulty
    bool teaching = false;  // a teaching level, which one press is meant to win: quick, and such wins pass
};

int Explore(const Options& o, const ExploreArgs& a);

}  // namespace App
