// A recorded joystick script seen as moves — a move is the thumb on the stick once: the stick lines from a
// press to its release — and the lines the level tools write when they play a nudged copy of one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <snoot/math.h>
#include <snoot/script.h>

namespace App {

struct Move {
    size_t press = 0;    // index of its first stick command
    size_t release = 0;  // index of its release; the script's size when the stick is held to the end
};

// The moves of `script` in order (commands other than stick and release are not part of any).
std::vector<Move> Moves(const snoot::Script& script);

// `c` (a stick or a release) as a script line at time `t`; "" for any other command.
std::string ScriptLine(double t, const snoot::ScriptCommand& c);

// A stick direction turned `degrees` anticlockwise, its length kept.
snoot::Vec2 Turned(snoot::Vec2 axes, double degrees);

}  // namespace App
