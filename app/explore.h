// `snoot explore`: simple inputs on one level and what they end in (trivial wins and soft locks fail).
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
    bool verbose = false;  // every input's outcome, not only the faults
};

int Explore(const Options& o, const ExploreArgs& a);

}  // namespace App
