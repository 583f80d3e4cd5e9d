// A level's difficulty as explore measures it: how many moves its recorded win takes, how exactly they must
// be made (the share of slightly nudged copies of the win that no longer win), and how few simple inputs
// come near a win. Higher is harder; the level list is kept in rising order of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/solve.h"

namespace App {

struct Difficulty {
    int moves = 0;         // releases in the recorded win
    double precision = 0;  // share of nudged wins that do not win (0: any near copy wins)
    double near = 0;       // share of simple inputs that took a win object or came within reach of one
    double seconds = 0;    // how long its input lasts: among equals, the longer win asks more
    double Value() const { return moves + 4.0 * precision + 2.0 * (1.0 - near) + 0.1 * seconds; }
};

// Copies of a recorded winning script with every stick direction turned a few degrees, its timing stretched
// or its start delayed: the nudges a player's thumb makes.
std::vector<TimedScript> NudgedScripts(const std::string& scriptFile, int* moves, double* seconds,
                                       std::string* error);

// `input`, then the recorded script from `settle` seconds after the input's end — whole, and from each of
// its later moves on (the input may have done the first ones): does the recorded win still work after a
// stray move?
std::vector<TimedScript> AfterInput(const TimedScript& input, double settle, const std::string& scriptFile,
                                    std::string* error);

// Counts a simple input as near when it took something or its nose or a moved hazard came this close to
// the middle of a win object (a monster is about a unit across).
inline constexpr double kNearDistance = 1.0;

}  // namespace App
