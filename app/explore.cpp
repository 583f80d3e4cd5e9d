// `snoot explore`: a battery of simple inputs on one level — idling, straight pushes on a one-degree grid
// (started at several moments, let go after several holds or never), bent pushes (one press that turns
// once), the recorded solution's first move alone — and what each ends in; then the level's difficulty (see
// difficulty.h) and, when asked, the share of random short inputs that win.
#include "app/explore.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include <snoot/script.h>

#include "app/difficulty.h"
#include "app/push_battery.h"
#include "app/solve.h"
#include "app/stuck_check.h"

namespace App {

namespace {

constexpr double kBatterySeconds = 30;     // the coarse pushes play on this long after their input
constexpr double kNeighbourDegrees = 3;    // a bent win's copies: each direction this far off
constexpr double kNeighbourSeconds = 0.1;  // and the turn this much sooner and later
constexpr int kChunk = 96;                 // runs played between two looks for a win
// Narrow bent wins are luck a player may have by chance when there are many: more than one bent push in
// this many winning makes the level cheap all the same.
constexpr int kBentLuck = 200;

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

// Plays `probes` in chunks, handing each result to `seen` in order; stops when it returns false.
void PlayInChunks(const Options& o, const ExploreArgs& a, const std::vector<Probe>& probes,
                  const std::function<bool(size_t, const Attempt&)>& seen) {
    for (size_t from = 0; from < probes.size(); from += kChunk * static_cast<size_t>(a.jobs)) {
        std::vector<InputPlan> plans;
        for (size_t i = from; i < probes.size() && plans.size() < kChunk * static_cast<size_t>(a.jobs); ++i)
            plans.push_back(probes[i].plan);
        std::vector<Attempt> results = PlayPlans(o, a.level, plans, a.jobs, kBatterySeconds, true, false);
        for (size_t k = 0; k < results.size(); ++k)
            if (!seen(from + k, results[k])) return;
    }
}

}  // namespace

int Explore(const Options& o, const ExploreArgs& a) {
    const BatteryGrid grid;
    // The coarse set (idling and the 16-direction pushes) is played in full: it gives the soft-lock check
    // its candidates and the difficulty its share of near inputs.
    std::vector<Probe> probes = CoarseProbes(grid);
    if (!a.solution.empty() && std::filesystem::exists(a.solution)) {
        if (auto first = FirstMove(a.solution))
            probes.push_back(Probe{"the solution's first move", *first, Probe::Kind::Recorded, false});
    }
    std::vector<InputPlan> plans;
    for (auto& p : probes) plans.push_back(p.plan);
    // Every probe plays on for the battery's 30 s after its input (a level may end well after the stick is
    // let go, and idling has no input at all), stopping early once the level has settled.
    std::vector<Attempt> results = PlayPlans(o, a.level, plans, a.jobs, kBatterySeconds, true);
    int trivial = 0, softLocks = 0, broken = 0, near = 0, simple = 0, narrowBent = 0;
    std::vector<size_t> maybeStuck;
    int counts[3] = {0, 0, 0};
    size_t played = 0;
    auto count = [&](const Probe& p, const Attempt& r) {
        ++played;
        if (r.broken) {
            ++broken;
            std::printf("  %-44s  could not be played\n", p.name.c_str());
            return;
        }
        ++counts[static_cast<int>(r.end)];
        bool cheap = r.end == Attempt::End::Win && p.kind != Probe::Kind::Recorded;
        if (cheap) ++trivial;
        if (a.verbose || cheap)
            std::printf("  %-44s  %-7s%s\n", p.name.c_str(), EndName(r.end), cheap ? "   TRIVIAL WIN" : "");
    };
    for (size_t i = 0; i < probes.size(); ++i) {
        const Attempt& r = results[i];
        count(probes[i], r);
        if (r.broken || !probes[i].coarse) continue;
        ++simple;
        near += r.taken > 0 || r.closest < kNearDistance ? 1 : 0;
        // Perhaps stuck: settled, neither won nor lost, and left otherwise than idling leaves it (what falls
        // into place or is carried away by itself is no change of the player's). Taking a win object is
        // progress. Whether it is stuck is asked below. What falls off the screen for ever still moves, yet
        // the game's win outlook already knows the level is lost.
        if (i > 0 && r.taken == 0 && r.end == Attempt::End::None && (!r.moving || !r.winGone.empty()) &&
            !results[0].broken && r.changedNames != results[0].changedNames)
            maybeStuck.push_back(i);
    }
    // A held push that ends as idling ends (nothing taken, nothing left moved) did nothing lasting; the same
    // press let go sooner does a part of it, and then idles: it is not played. A release after the held run
    // has ended would replay it exactly.
    const Attempt& idle = results[0];
    auto inert = [&](const Attempt& r) {
        return !r.broken && r.end == Attempt::End::None && r.taken == 0 &&
               r.changedNames == idle.changedNames;
    };
    auto goOn = [&] { return !a.quick && !a.teaching && (trivial == 0 || a.every); };
    auto releasesOf = [&](const Probe& held, const Attempt& r, std::vector<Probe>& out) {
        if (inert(r)) return;
        for (Probe& p : LetGo(held, grid))
            if (r.end == Attempt::End::None || InputEnd(p.plan) < r.endedAt) out.push_back(std::move(p));
    };
    // The straight pushes held at the first start, by direction: a bent push that turns after such a push
    // has ended plays it again.
    std::map<int, Attempt> straightAt;
    std::vector<Probe> released;
    for (size_t i = 0; i < probes.size(); ++i)
        if (probes[i].coarse && probes[i].kind == Probe::Kind::Straight &&
            probes[i].plan.stretches[0].legs[0].seconds >= grid.heldSeconds) {
            double angle = probes[i].plan.stretches[0].legs[0].angle;
            if (angle == std::floor(angle)) straightAt[static_cast<int>(angle)] = results[i];
        }
    if (goOn()) {
        // Idling names what moves by itself after the first two seconds (a shuttling saw, a walking monster).
        const bool still = !idle.broken && idle.movedNames.empty();
        std::vector<Probe> held = HeldPushes(grid, still);
        PlayInChunks(o, a, held, [&](size_t i, const Attempt& r) {
            count(held[i], r);
            if (held[i].start == grid.starts.front()) straightAt[held[i].angle] = r;
            releasesOf(held[i], r, released);
            return goOn();
        });
    }
    if (goOn())
        PlayInChunks(o, a, released, [&](size_t i, const Attempt& r) {
            count(released[i], r);
            return goOn();
        });
    // A bent win counts only when its window is as wide as a thumb's aim: every close copy wins.
    int bentPlayed = 0;
    auto bentSeen = [&](const Probe& p, const Attempt& r) {
        ++bentPlayed;
        if (r.end != Attempt::End::Win || r.broken) return count(p, r), goOn();
        std::vector<InputPlan> copies = BentNeighbours(p.plan, kNeighbourDegrees, kNeighbourSeconds);
        int wins = 0;
        for (auto& c : PlayPlans(o, a.level, copies, a.jobs, kBatterySeconds, true, false))
            wins += c.end == Attempt::End::Win ? 1 : 0;
        if (wins == static_cast<int>(copies.size())) return count(p, r), goOn();
        ++played;
        ++narrowBent;
        ++counts[static_cast<int>(r.end)];
        std::printf("  %-44s  win      narrow: %d of %zu close copies win\n", p.name.c_str(), wins,
                    copies.size());
        return goOn();
    };
    std::vector<Probe> bentReleased;
    if (goOn()) {
        std::vector<Probe> bent;
        for (Probe& p : HeldBentPushes(grid)) {
            auto before = straightAt.find(p.angle);
            if (before != straightAt.end() && before->second.end != Attempt::End::None &&
                before->second.endedAt <= p.start + p.turn)
                continue;
            bent.push_back(std::move(p));
        }
        PlayInChunks(o, a, bent, [&](size_t i, const Attempt& r) {
            releasesOf(bent[i], r, bentReleased);
            return bentSeen(bent[i], r);
        });
    }
    if (goOn())
        PlayInChunks(o, a, bentReleased,
                     [&](size_t i, const Attempt& r) { return bentSeen(bentReleased[i], r); });
    // Judged over the whole bent grid: not when a cheap win stopped it early.
    if ((trivial == 0 || a.every) && bentPlayed > 0 && narrowBent * kBentLuck > bentPlayed) {
        ++trivial;
        std::printf("  %d of %d bent pushes win: more than one in %d   TRIVIAL WIN\n", narrowBent, bentPlayed,
                    kBentLuck);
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
                counts[0], played);
    if (narrowBent > 0) std::printf(" (%d narrow bent wins)", narrowBent);
    if (measured)
        std::printf(
            "; difficulty %.2f (%d moves in %.1f s, %.0f%% of nudged wins fail, %d of %d simple inputs "
            "near)",
            difficulty.Value(), difficulty.moves, difficulty.seconds, difficulty.precision * 100, near,
            simple);
    if (share >= 0) std::printf("; %.3f of %d random short inputs win", share, a.samples);
    std::printf("\n");
    bool ok = (trivial == 0 || a.teaching) && softLocks == 0 && broken == 0;
    if (!ok)
        std::printf("%s: explore FAILED: %d trivial wins, %d soft locks, %d runs not played\n",
                    a.label.c_str(), trivial, softLocks, broken);
    return ok ? 0 : 1;
}

}  // namespace App
