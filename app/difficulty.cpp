#include "app/difficulty.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include <snoot/script.h>

namespace App {

namespace {

struct Nudge {
    double turnDegrees = 0;
    double stretch = 1;  // times after the first touch, scaled
    double delay = 0;    // seconds added before everything
};

constexpr Nudge kNudges[] = {{-6, 1, 0},   {-3, 1, 0},   {3, 1, 0},    {6, 1, 0},
                             {0, 0.96, 0}, {0, 1.04, 0}, {0, 1, 0.15}, {0, 1, 0.4}};

}  // namespace

namespace {

TimedScript Nudged(const snoot::Script& script, double first, const Nudge& n) {
    TimedScript s;
    double turn = n.turnDegrees * std::numbers::pi / 180.0;
    char line[96];
    for (const auto& c : script.commands) {
        double t = first + (c.time - first) * n.stretch + n.delay;
        if (c.kind == snoot::ScriptCommand::Kind::Stick) {
            double x = c.axes.x * std::cos(turn) - c.axes.y * std::sin(turn);
            double y = c.axes.x * std::sin(turn) + c.axes.y * std::cos(turn);
            std::snprintf(line, sizeof line, "%.3f stick %.3f %.3f\n", t, x, y);
        } else if (c.kind == snoot::ScriptCommand::Kind::Release) {
            std::snprintf(line, sizeof line, "%.3f release\n", t);
        } else {
            continue;  // only the joystick is nudged; a level script has nothing else
        }
        s.text += line;
        s.inputEnds = t;
    }
    return s;
}

}  // namespace

std::vector<TimedScript> AfterInput(const TimedScript& input, double settle, const std::string& scriptFile,
                                    std::string* error) {
    std::vector<TimedScript> out;
    auto script = snoot::LoadScript(scriptFile, error);
    if (!script) return out;
    // Each move's start: the recorded win from there on, with the moves the input may have done dropped.
    std::vector<double> starts;
    bool inMove = false;
    for (const auto& c : script->commands) {
        if (c.kind == snoot::ScriptCommand::Kind::Stick && !inMove) starts.push_back(c.time);
        if (c.kind == snoot::ScriptCommand::Kind::Stick) inMove = true;
        if (c.kind == snoot::ScriptCommand::Kind::Release) inMove = false;
    }
    for (double from : starts) {
        snoot::Script rest;
        for (const auto& c : script->commands)
            if (c.time >= from) rest.commands.push_back(c);
        TimedScript then = Nudged(rest, 0, Nudge{0, 1, input.inputEnds + settle - from});
        out.push_back(TimedScript{input.text + then.text, then.inputEnds});
    }
    return out;
}

std::vector<TimedScript> NudgedScripts(const std::string& scriptFile, int* moves, double* seconds,
                                       std::string* error) {
    std::vector<TimedScript> out;
    auto script = snoot::LoadScript(scriptFile, error);
    if (!script) return out;
    *moves = 0;
    double first = -1;
    for (const auto& c : script->commands) {
        if (c.kind == snoot::ScriptCommand::Kind::Release) ++*moves;
        if (c.kind == snoot::ScriptCommand::Kind::Stick && first < 0) first = c.time;
    }
    if (first < 0) return out;
    *seconds = script->EndTime() - first;
    for (const Nudge& n : kNudges) out.push_back(Nudged(*script, first, n));
    return out;
}

}  // namespace App
