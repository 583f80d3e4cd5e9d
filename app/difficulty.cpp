/*
 * Turns a recorded input script into altered copies, each held as script text plus the time of its
 * last written command. Both public functions load the script and let Nudged turn, retime and
 * rewrite its commands. NudgedScripts runs the whole recording through the table of nudges, while
 * AfterInput puts another input's text before the tail that starts at each move. A script that
 * does not load gives an empty list.
 */
#include "app/difficulty.h"

#include <optional>

#include <snoot/script.h>

#include "app/script_moves.h"

namespace App {

namespace {

struct Nudge {
    double turnDegrees = 0;
    double stretch = 1;  // times after the first touch, scaled
    double delay = 0;    // seconds added before everything
};

// Each row departs from the neutral 0, 1, 0 in one value, so a copy tests turn, stretch or delay
// alone.
constexpr Nudge kNudges[] = {{-6, 1, 0},   {-3, 1, 0},   {3, 1, 0},    {6, 1, 0},
                             {0, 0.96, 0}, {0, 1.04, 0}, {0, 1, 0.15}, {0, 1, 0.4}};

}  // namespace

namespace {

TimedScript Nudged(const snoot::Script& script, double first, const Nudge& n) {
    TimedScript s;
    for (auto c : script.commands) {
        // The stretch is taken about `first`, which itself moves only by the delay: with first 2
        // and stretch 1.04, a command at 3 goes to 3.04.
        double t = first + (c.time - first) * n.stretch + n.delay;
        // Only the joystick is nudged; a level script has nothing else.
        if (c.kind == snoot::ScriptCommand::Kind::Stick) c.axes = Turned(c.axes, n.turnDegrees);
        std::string line = ScriptLine(t, c);
        if (line.empty()) continue;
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
    for (const Move& m : Moves(*script)) starts.push_back(script->commands[m.press].time);
    for (double from : starts) {
        snoot::Script rest;
        for (const auto& c : script->commands)
            if (c.time >= from) rest.commands.push_back(c);
        // With an input ending at 1.5, settle 2 and a move at 4, the delay is -0.5, so that press
        // lands at 3.5.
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
    // Without a stick command there is nothing to nudge; `moves` is set by now, `seconds` is not.
    if (first < 0) return out;
    *seconds = script->EndTime() - first;
    for (const Nudge& n : kNudges) out.push_back(Nudged(*script, first, n));
    return out;
}

}  // namespace App
