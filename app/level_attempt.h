// One headless play of one level with a given script, and what came of it: the unit of work of the level
// tools (solve, explore). Runs in the calling process; the tools run many of these in worker processes.
#pragma once

#include <string>
#include <vector>

#include "app/commands.h"

namespace App {

struct AttemptSpec {
    int level = 0;
    std::string script;            // script text; times count from the moment the gameplay screen shows
    double playSeconds = 30;       // the run stops this long after play begins, if the level has not ended
    bool stopWhenSettled = false;  // stop early once the input is over and nothing has moved for a second
    double inputEnds = 0;          // when the script's input is over (play time), for stopWhenSettled
    // Objects that move by themselves (a shuttling saw): their moves are not changes the input made.
    std::vector<std::string> selfMoving;
    bool searchDistances = true;  // measure closestRound and closestRod (the solver's; explore does without)
};

struct Attempt {
    enum class End { None, Win, Loss };
    End end = End::None;
    double endedAt = 0;    // play time of the first level end
    int taken = 0;         // win objects taken (monsters killed or pizza taken) when the run stopped
    int target = 0;        // how many win the level
    bool moving = false;   // something still moved in the run's last second (no end: not a soft lock)
    bool changed = false;  // some solid object stands elsewhere than when play began, or is gone
    bool broken = false;   // the run itself failed (bad script, level not started)
    double closest = 1e6;  // nearest the live win objects came to what can take them (WinDistance), since
                           // the last one taken
    double closestRound = 1e6;  // the same, the nose tip's way going round the fixed walls (the solver's)
    double closestRod = 1e6;    // nearest the nose tip came to a rod still to pull; 0 once one is pulled
    double tipX = 0, tipY = 0;  // where the nose tip was when the input ended
    double lastTakeAt = 0;      // play time of the last win object taken (0: none)
    double lastChangeAt = 0;    // play time when one more solid object had moved or gone (0: none)
    int changes = 0;            // solid objects that stand elsewhere than when play began, or are gone
    std::string changedNames;   // their names, sorted, joined by commas
    std::string movedNames;     // the objects that moved at some time after the first two seconds, likewise
    std::string winGone;        // when the run stopped, why the game's win outlook calls the level lost (the
                                // reason its stuck prompt gives); empty while a win may still be had
    int required = 0;           // the level's required steps (Level.RequiredSteps)
    std::string missedSteps;    // those not taken when the level ended (or the run stopped), joined by ", "
};

struct GameContent;
// With `content` (loaded once, e.g. before forking workers) the attempt reuses it instead of reading the
// content folder again.
Attempt RunAttempt(const Options& base, const AttemptSpec& spec, const GameContent* content = nullptr);

const char* EndName(Attempt::End end);

}  // namespace App
