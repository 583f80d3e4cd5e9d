// `snoot solve` and the batch player the level tools share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/input_plan.h"
#include "app/level_attempt.h"

namespace App {

struct SolveArgs {
    int level = 0;
    std::string label;  // how messages name the level
    std::string out;    // "" prints the script
    double seconds = 300;
    int jobs = 1;
    uint64_t seed = 1;
    bool lose = false;
    bool bypass = false;     // a win that leaves out a required step of the level (Level.RequiredSteps)
    bool quiet = false;      // no progress lines, no script written: the exit code tells
    long maxAttempts = 0;    // give up after this many attempts too (0: only --seconds)
    std::string prefixText;  // input played before every plan tried (a stray move, progress made)
    double prefixEnds = 0;   // its last input's play time
};

struct TimedScript {
    std::string text;
    double inputEnds = 0;  // play time of its last input
};

// `text`'s lines with every time moved `seconds` later (comments dropped).
std::string ShiftScript(const std::string& text, double seconds);

// Plays each script on `level` in worker processes, as PlayPlans does; the objects named in `selfMoving`
// are not counted as changed. Without `searchDistances` the solver's distances (round the walls, to a rod)
// are left unmeasured: a run costs less.
std::vector<Attempt> PlayScripts(const Options& o, int level, const std::vector<TimedScript>& scripts,
                                 int jobs, double playAfterInput, bool stopWhenSettled,
                                 const std::vector<std::string>& selfMoving = {},
                                 bool searchDistances = true);

// Plays each plan on `level` in worker processes; each run lasts until its input is over plus
// `playAfterInput` seconds (or until the level ends, or it settles when asked).
std::vector<Attempt> PlayPlans(const Options& o, int level, const std::vector<InputPlan>& plans, int jobs,
                               double playAfterInput, bool stopWhenSettled, bool searchDistances = true);

int Solve(const Options& o, const SolveArgs& a);

}  // namespace App
