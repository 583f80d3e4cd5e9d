// `snoot tolerance`. The copies are built on frames: the headless game steps 1/60 s and plays every line due
// by a frame at that frame, so a line moved one frame plays one frame later whatever its recorded time's
// fraction (a moved line is written in the middle of its new frame).
#include "app/tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <snoot/script.h>

#include "app/script_moves.h"
#include "app/solve.h"

namespace App {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kPlayAfterInput = 8.0;  // as long as verify waits for a level to end after its input

// The frame (from play start) that plays a line of time `t`: the script player runs a line once its time
// is at most the frame's time plus a hair.
int FrameOf(double t) {
    return static_cast<int>(std::ceil(t / kFrame - 1e-6));
}

struct Line {
    snoot::ScriptCommand command;  // with its recorded time
    int frame = 0;
    size_t move = 0;
    bool moved = false;  // played on another frame than recorded
};

enum class Change { Shift, Release, Turn };

struct Variant {
    size_t move = 0;
    std::string name;  // "moved -2f", "released +1f", "turned -4 deg"
    std::vector<Line> lines;
};

std::vector<Line> Lines(const snoot::Script& script, const std::vector<Move>& moves) {
    std::vector<Line> lines;
    for (size_t m = 0; m < moves.size(); ++m) {
        size_t last = std::min(moves[m].release, script.commands.size() - 1);
        for (size_t i = moves[m].press; i <= last; ++i) {
            const snoot::ScriptCommand& c = script.commands[i];
            lines.push_back(Line{c, FrameOf(c.time), m, false});
        }
    }
    return lines;
}

TimedScript Written(const std::vector<Line>& lines) {
    TimedScript s;
    double last = 0;
    for (const Line& l : lines) {
        double t = l.moved ? std::max(0.0, (l.frame - 0.5) * kFrame) : l.command.time;
        // Lines that now share a frame keep their order: an earlier line's time never passes a later one's
        // frame, so taking the larger keeps both on their frames.
        t = std::max(t, last);
        last = t;
        s.text += ScriptLine(t, l.command);
    }
    s.inputEnds = last;
    return s;
}

bool IsRelease(const Line& l) {
    return l.command.kind == snoot::ScriptCommand::Kind::Release;
}

// The recorded lines with one move changed. A shifted move cannot start before play does, and a release
// made early still holds the stick a frame and drops the directions it no longer reaches. Where the change
// makes the move overlap a neighbour (moves recorded back to back), the neighbour gives way: a move before
// it lets go when it presses, a move after it presses when it lets go.
std::vector<Line> Changed(std::vector<Line> lines, size_t move, Change change, double amount) {
    auto first = std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.move == move; });
    const int press = first->frame;
    const int frames = static_cast<int>(amount);
    for (auto it = first; it != lines.end() && it->move == move; ++it) {
        if (change == Change::Turn && it->command.kind == snoot::ScriptCommand::Kind::Stick)
            it->command.axes = Turned(it->command.axes, amount);
        if (change == Change::Shift) {
            it->frame += std::max(frames, -press);
            it->moved = true;
        }
        if (change == Change::Release && IsRelease(*it)) {
            it->frame = std::max(it->frame + frames, press + 1);
            it->moved = true;
        }
    }
    if (change == Change::Release) {
        auto release = std::find_if(lines.begin(), lines.end(),
                                    [&](const Line& l) { return l.move == move && IsRelease(l); });
        const int at = release->frame;
        lines.erase(
            std::remove_if(lines.begin(), lines.end(),
                           [&](const Line& l) { return l.move == move && !IsRelease(l) && l.frame > at; }),
            lines.end());
    }
    int start = 1 << 30, end = -1;
    for (const Line& l : lines)
        if (l.move == move) start = std::min(start, l.frame), end = std::max(end, l.frame);
    for (Line& l : lines) {
        int frame = l.move < move   ? std::min(l.frame, start)
                    : l.move > move ? std::max(l.frame, end)
                                    : l.frame;
        if (frame != l.frame) l.frame = frame, l.moved = true;
    }
    return lines;
}

std::vector<Variant> Variants(const std::vector<Line>& lines, size_t moves, const ToleranceArgs& a) {
    std::vector<Variant> out;
    char name[48];
    for (size_t m = 0; m < moves; ++m) {
        bool released = std::any_of(lines.begin(), lines.end(),
                                    [&](const Line& l) { return l.move == m && IsRelease(l); });
        for (Change change : {Change::Shift, Change::Release}) {
            if (change == Change::Release && !released) continue;  // held to the end: nothing to let go early
            for (int k = -a.frames; k <= a.frames; ++k) {
                if (k == 0) continue;
                std::snprintf(name, sizeof name, "%s %+df", change == Change::Shift ? "moved" : "released",
                              k);
                out.push_back(Variant{m, name, Changed(lines, m, change, k)});
            }
        }
        for (double d : {-a.degrees, -a.degrees / 2, a.degrees / 2, a.degrees}) {
            std::snprintf(name, sizeof name, "turned %+g deg", d);
            out.push_back(Variant{m, name, Changed(lines, m, Change::Turn, d)});
        }
    }
    return out;
}

}  // namespace

int Tolerance(const Options& o, const ToleranceArgs& a) {
    const char* label = a.label.c_str();
    if (a.solution.empty() || !std::filesystem::is_regular_file(a.solution)) {
        std::fprintf(
            stderr, "snoot tolerance: %s has no recorded win to measure (%s)\n", label,
            a.solution.empty() ? "no solution file for it" : (a.solution + " does not exist").c_str());
        return 1;
    }
    std::string err;
    auto script = snoot::LoadScript(a.solution, &err);
    if (!script) {
        std::fprintf(stderr, "snoot tolerance: %s\n", err.c_str());
        return 1;
    }
    for (const auto& c : script->commands)
        if (c.kind != snoot::ScriptCommand::Kind::Stick && c.kind != snoot::ScriptCommand::Kind::Release) {
            std::fprintf(stderr, "snoot tolerance: %s:%d: only stick and release lines can be measured\n",
                         a.solution.c_str(), c.line);
            return 1;
        }
    std::vector<Move> moves = Moves(*script);
    if (moves.empty()) {
        std::fprintf(stderr, "snoot tolerance: %s has no move to measure\n", a.solution.c_str());
        return 1;
    }
    std::vector<Line> lines = Lines(*script, moves);
    std::vector<Variant> variants = Variants(lines, moves.size(), a);
    // The recorded win first: a copy of it only counts if the win itself wins.
    std::vector<TimedScript> scripts{Written(lines)};
    for (const Variant& v : variants) scripts.push_back(Written(v.lines));
    std::vector<Attempt> results = PlayScripts(o, a.level, scripts, a.jobs, kPlayAfterInput, false);
    if (results[0].broken || results[0].end != Attempt::End::Win) {
        std::fprintf(stderr, "snoot tolerance: %s: the recorded win %s does not win it (%s)\n", label,
                     a.solution.c_str(),
                     results[0].broken ? "the run could not be played" : EndName(results[0].end));
        return 1;
    }
    std::printf(
        "%s: %s, %zu moves; each moved and released 1 to %d frames early and late, turned %g and %g deg "
        "either way\n",
        label, a.solution.c_str(), moves.size(), a.frames, a.degrees / 2, a.degrees);
    int allWins = 0;
    for (size_t m = 0; m < moves.size(); ++m) {
        int wins = 0, count = 0;
        std::string failed;
        for (size_t i = 0; i < variants.size(); ++i) {
            if (variants[i].move != m) continue;
            const Attempt& r = results[i + 1];
            ++count;
            if (r.end == Attempt::End::Win) {
                ++wins;
                continue;
            }
            failed += (failed.empty() ? "" : ", ") + variants[i].name + (r.broken ? " (not played)" : "");
        }
        allWins += wins;
        const auto& c = script->commands;
        std::printf("  move %zu (%.3f to %.3f s): %d of %d win (%.0f%%)%s%s\n", m + 1, c[moves[m].press].time,
                    c[std::min(moves[m].release, c.size() - 1)].time, wins, count, 100.0 * wins / count,
                    failed.empty() ? "" : "; fail: ", failed.c_str());
    }
    std::printf("%s: tolerance %.0f%% (%d of %zu variants win)\n", label, 100.0 * allWins / variants.size(),
                allWins, variants.size());
    return 0;
}

}  // namespace App
