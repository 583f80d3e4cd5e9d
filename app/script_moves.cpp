/*
 * Splits a script into moves in one pass that remembers whether the stick is held, and turns
 * single commands back into text or rotated directions.
 */
#include "app/script_moves.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace App {

std::vector<Move> Moves(const snoot::Script& script) {
    std::vector<Move> moves;
    bool held = false;
    for (size_t i = 0; i < script.commands.size(); ++i) {
        const auto kind = script.commands[i].kind;
        // More stick commands while held only steer the same move: stick, stick, release, stick
        // gives {0, 2} and {3, 4}.
        if (kind == snoot::ScriptCommand::Kind::Stick && !held) {
            moves.push_back(Move{i, script.commands.size()});
            held = true;
        } else if (kind == snoot::ScriptCommand::Kind::Release && held) {
            moves.back().release = i;
            held = false;
        }
    }
    return moves;
}

// Values are rounded to three decimals, so a time of 1.23456 is written as 1.235.
std::string ScriptLine(double t, const snoot::ScriptCommand& c) {
    char line[96];
    if (c.kind == snoot::ScriptCommand::Kind::Stick)
        std::snprintf(line, sizeof line, "%.3f stick %.3f %.3f\n", t, c.axes.x, c.axes.y);
    else if (c.kind == snoot::ScriptCommand::Kind::Release)
        std::snprintf(line, sizeof line, "%.3f release\n", t);
    else
        return "";
    return line;
}

// (1, 0) turned 90 degrees gives about (0, 1).
snoot::Vec2 Turned(snoot::Vec2 axes, double degrees) {
    double turn = degrees * std::numbers::pi / 180.0;
    return snoot::Vec2(static_cast<float>(axes.x * std::cos(turn) - axes.y * std::sin(turn)),
                       static_cast<float>(axes.x * std::sin(turn) + axes.y * std::cos(turn)));
}

}  // namespace App
