// `snoot explore`: a fixed battery of simple inputs on one level — idling, one straight push in each of 16
// directions (held, and released at several moments), the recorded solution's first move alone — and what
// each ends in; then the level's difficulty (see difficulty.h) and, when asked, the share of random short
// inputs that win.
#include "app/explore.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <snoot/script.h>

#include "app/difficulty.h"
#include "app/solve.h"
#include "app/stuck_check.h"

namespace App {

namespace {

constexpr double kBatterySeconds = 30;
constexpr double kReleases[] = {0.4, 0.8, 1.5, 3.0};

struct Probe {
    std::string name;
    InputPlan plan;
    bool held = false;   // the stick is never let go
    bool simple = true;  // a win here means the level is trivial
};

// The recorded solution's first stretch: its stick lines up to the first release.
std::optional<InputPlan> FirstMove(const std::string& file) {
    std::string err;
    auto script = snoot::LoadScript(file, &err);
    if (!script) return std::nullopt;
    InputPlan plan;
    Stretch s;
    double last = -1;
    for (const auto& c : script->commands) {
        if (c.kind == snoot::ScriptCommand::Kind::Stick) {
            if (last < 0) plan.startDelay = c.time;
            if (!s.legs.empty()) s.legs.back().seconds = c.time - last;
            s.legs.push_back(Leg{std::atan2(c.axes.y, c.axes.x) * 180.0 / 3.14159265358979, 0});
            last = c.time;
        } else if (c.kind == snoot::ScriptCommand::Kind::Release && !s.legs.empty()) {
            s.legs.back().seconds = c.time - last;
            break;
        }
    }
    if (s.legs.empty()) return std::nullopt;
    plan.stretches.push_back(s);
    return plan;
}

}  // namespace

int Explore(const Options& o, const ExploreArgs& a) {
    std::vector<Probe> probes;
    probes.push_back(Probe{"idle", InputPlan{}, false, true});
    for (int d = 0; d < 16; ++d) {
        double angle = d * 22.5;
        char name[64];
        for (double r : kReleases) {
            std::snprintf(name, sizeof name, "push %5.1f deg, released at %.1f s", angle, r);
            InputPlan p;
            p.stretches.push_back(Stretch{{Leg{angle, r}}, 0});
            probes.push_back(Probe{name, p, false, true});
        }
        std::snprintf(name, sizeof name, "push %5.1f deg, held", angle);
        InputPlan p;
        p.stretches.push_back(Stretch{{Leg{angle, kBatterySeconds}}, 0});
        probes.push_back(Probe{name, p, true, true});
    }
    if (!a.solution.empty() && std::filesystem::exists(a.solution)) {
        if (auto first = FirstMove(a.solution))
            probes.push_back(Probe{"the solution's first move", *first, false, false});
    }
    std::vector<InputPlan> plans;
    for (auto& p : probes) plans.push_back(p.plan);
    // Every probe plays on for the battery's 30 s after its input (a level may end well after the stick is
    // let go, and idling has no input at all), stopping early once the level has settled.
    std::vector<Attempt> results = PlayPlans(o, a.level, plans, a.jobs, kBatterySeconds, true);
    int trivial = 0, softLocks = 0, broken = 0, near = 0, simple = 0;
    std::vector<size_t> maybeStuck;
    int counts[3] = {0, 0, 0};
    for (size_t i = 0; i < probes.size(); ++i) {
        const Attempt& r = results[i];
        if (r.broken) {
            ++broken;
            std::printf("  %-36s  could not be played\n", probes[i].name.c_str());
            continue;
        }
        ++counts[static_cast<int>(r.end)];
        if (probes[i].simple) {
            ++simple;
            near += r.taken > 0 || r.closest < kNearDistance ? 1 : 0;
        }
        std::string note;
        if (r.end == Attempt::End::Win && probes[i].simple) {
            ++trivial;
            note = "   TRIVIAL WIN";
        }
        // Perhaps stuck: settled, neither won nor lost, and left otherwise than idling leaves it (what falls
        // into place or is carried away by itself is no change of the player's). Taking a win object is
        // progress. Whether it is stuck is asked below. What falls off the screen for ever still moves, yet
        // the game's win outlook already knows the level is lost.
        if (i > 0 && probes[i].simple && r.taken == 0 && r.end == Attempt::End::None &&
            (!r.moving || !r.winGone.empty()) && !results[0].broken &&
            r.changedNames != results[0].changedNames)
            maybeStuck.push_back(i);
        if (a.verbose || !note.empty())
            std::printf("  %-36s  %-7s%s\n", probes[i].name.c_str(), EndName(r.end), note.c_str());
    }
    // Difficulty: the share of random short inputs (one to three moves) that win; fewer is harder.
    double share = -1;
    if (a.samples > 0) {
        std::mt19937_64 rng(a.seed);
        std::vector<InputPlan> random;
        for (int i = 0; i < a.samples; ++i) random.push_back(RandomPlan(rng, 3));
        std::vector<Attempt> rr = PlayPlans(o, a.level, random, a.jobs, 4.5, true);
        int wins = 0;
        for (auto& r : rr) wins += r.end == Attempt::End::Win ? 1 : 0;
        share = static_cast<double>(wins) / a.samples;
    }
    std::vector<StuckCandidate> candidates;
    for (size_t i : maybeStuck)
        candidates.push_back(
            StuckCandidate{probes[i].name, probes[i].plan, results[i].changedNames, results[i].winGone});
    softLocks += ReportStuck(o, a, candidates);
    // Difficulty: the recorded win's moves, nudged to see how exactly they must be made.
    Difficulty difficulty;
    difficulty.near = simple > 0 ? static_cast<double>(near) / simple : 0;
    bool measured = false;
    if (!a.solution.empty() && std::filesystem::exists(a.solution)) {
        std::string err;
        std::vector<TimedScript> nudged =
            NudgedScripts(a.solution, &difficulty.moves, &difficulty.seconds, &err);
        if (!nudged.empty()) {
            std::vector<Attempt> nr = PlayScripts(o, a.level, nudged, a.jobs, 4.5, false);
            int lost = 0;
            for (auto& r : nr) lost += r.end == Attempt::End::Win ? 0 : 1;
            difficulty.precision = static_cast<double>(lost) / static_cast<double>(nudged.size());
            measured = true;
        }
    }
    std::printf("%s: %d win, %d lose, %d neither of %zu simple inputs", a.label.c_str(), counts[1], counts[2],
                counts[0], probes.size());
    if (measured)
        std::printf(
            "; difficulty %.2f (%d moves in %.1f s, %.0f%% of nudged wins fail, %d of %d simple inputs "
            "near)",
            difficulty.Value(), difficulty.moves, difficulty.seconds, difficulty.precision * 100, near,
            simple);
    if (share >= 0) std::printf("; %.3f of %d random short inputs win", share, a.samples);
    std::printf("\n");
    bool ok = trivial == 0 && softLocks == 0 && broken == 0;
    if (!ok)
        std::printf("%s: explore FAILED: %d trivial wins, %d soft locks, %d runs not played\n",
                    a.label.c_str(), trivial, softLocks, broken);
    return ok ? 0 : 1;
}

}  // namespace App
