// `snoot solve`: a search over joystick input, on the headless game, for a script that wins (or loses) a
// level. Generations of plans are drawn from one seeded generator and played in worker processes; the
// best partial results (win objects taken, not lost) are varied in the next generation. A generation's
// results are read in plan order, so the script found depends on the seed alone, not on the job count.
#include "app/solve.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "app/game_content.h"
#include "app/input_plan.h"
#include "app/level_attempt.h"
#include "app/worker_pool.h"

namespace App {

namespace {

constexpr int kGeneration = 60;      // plans per generation (a multiple of the usual core counts)
constexpr int kElite = 8;            // best plans kept to vary
constexpr double kEndMargin = 4.5;   // the end must come this soon after the input: replays stop soon after
constexpr double kIdleSeconds = 12;  // long enough to see a shuttling thing go and come back
constexpr int kStates = 1000003;  // level states told apart per count of win objects taken (a hash's range)

std::string Encode(const Attempt& a) {
    char line[224];  // the changed names go last: they may be long
    std::snprintf(line, sizeof line, "%d %d %d %d %d %.3f %d %.4f %.3f %d %.3f %.3f %.3f %.4f %.4f",
                  static_cast<int>(a.end), a.taken, a.target, a.moving ? 1 : 0, a.broken ? 1 : 0, a.endedAt,
                  a.changed ? 1 : 0, a.closest, a.lastTakeAt, a.changes, a.tipX, a.tipY, a.lastChangeAt,
                  a.closestRod, a.closestRound);
    // Object names hold no spaces in shipped levels; any that do are joined so the line stays one field.
    auto field = [](std::string names) {
        std::replace(names.begin(), names.end(), ' ', '_');
        return names.empty() ? std::string("-") : names;
    };
    // The missed steps' names hold spaces of their own: they travel with '+' for each. The win outlook's
    // reason, in words, is the rest of the line.
    std::string missed = a.missedSteps;
    std::replace(missed.begin(), missed.end(), ' ', '+');
    return std::string(line) + " " + std::to_string(a.required) + " " + field(missed) + " " +
           field(a.movedNames) + " " + field(a.changedNames) + " " + a.winGone;
}

Attempt Decode(const std::string& text) {
    Attempt a;
    int end = 0, moving = 0, broken = 1, changed = 0;
    std::istringstream in(text);
    if (!(in >> end >> a.taken >> a.target >> moving >> broken >> a.endedAt >> changed >> a.closest >>
          a.lastTakeAt >> a.changes >> a.tipX >> a.tipY >> a.lastChangeAt >> a.closestRod >> a.closestRound >>
          a.required >> a.missedSteps >> a.movedNames >> a.changedNames))
        a.broken = true;
    if (a.changedNames == "-") a.changedNames.clear();
    if (a.movedNames == "-") a.movedNames.clear();
    if (a.missedSteps == "-") a.missedSteps.clear();
    std::replace(a.missedSteps.begin(), a.missedSteps.end(), '+', ' ');
    std::getline(in >> std::ws, a.winGone);
    a.end = static_cast<Attempt::End>(end);
    a.moving = moving != 0;
    a.changed = changed != 0;
    a.broken = a.broken || broken != 0;
    return a;
}

// How far a run got: win objects taken first, then how near the rest came to being taken, then how much of
// the level it set going (a rod pulled, a rope cut, a box broken) and how near it came to a rod, and not
// losing. When a win that goes round the level's required steps is wanted, a run that has taken them all is
// a dead end, and coming near a rod is no progress (the rod may be the step to leave out). Coming to a rod
// counts as much as coming to a win object: a slice behind a door that a rod opens is nearest at the shut
// door, which must not outweigh the rod. When a loss is wanted, only the distances and the changes count.
double Progress(const Attempt& r, bool lose, bool bypass) {
    double near = 4.0 / (1.0 + std::min(r.closestRound, 100.0));
    double stirred =
        std::min(r.changes, 6) * 0.3 + (bypass ? 0 : 4.0 / (1.0 + std::min(r.closestRod, 100.0)));
    if (lose) return near + stirred;
    if (bypass && r.missedSteps.empty()) return -100;
    return r.taken * 10.0 + near + stirred + (r.end == Attempt::End::Loss ? 0 : 1);
}

}  // namespace

std::vector<Attempt> PlayScripts(const Options& o, int level, const std::vector<TimedScript>& scripts,
                                 int jobs, double playAfterInput, bool stopWhenSettled,
                                 const std::vector<std::string>& selfMoving, bool searchDistances) {
    // Read once here: every worker inherits it instead of reading the content folder for each attempt (a
    // content error is left for the attempts to report, as before).
    std::string error;
    std::unique_ptr<GameContent> content = LoadGameContent(o.content, o.scene, &error);
    std::vector<std::string> lines = RunInWorkers(static_cast<int>(scripts.size()), jobs, [&](int i) {
        AttemptSpec spec;
        spec.level = level;
        spec.script = scripts[static_cast<size_t>(i)].text;
        spec.inputEnds = scripts[static_cast<size_t>(i)].inputEnds;
        spec.playSeconds = spec.inputEnds + playAfterInput;
        spec.stopWhenSettled = stopWhenSettled;
        spec.selfMoving = selfMoving;
        spec.searchDistances = searchDistances;
        return Encode(RunAttempt(o, spec, content.get()));
    });
    std::vector<Attempt> out;
    for (auto& l : lines) out.push_back(Decode(l));
    return out;
}

std::vector<Attempt> PlayPlans(const Options& o, int level, const std::vector<InputPlan>& plans, int jobs,
                               double playAfterInput, bool stopWhenSettled, bool searchDistances) {
    std::vector<TimedScript> scripts;
    for (const InputPlan& p : plans) scripts.push_back(TimedScript{ScriptText(p), InputEnd(p)});
    return PlayScripts(o, level, scripts, jobs, playAfterInput, stopWhenSettled, {}, searchDistances);
}

std::string ShiftScript(const std::string& text, double seconds) {
    std::istringstream in(text);
    std::string line, out;
    char stamp[32];
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t used = 0;
        double t = std::stod(line, &used);
        std::snprintf(stamp, sizeof stamp, "%.3f", t + seconds);
        out += stamp + line.substr(used) + "\n";
    }
    return out;
}

int Solve(const Options& o, const SolveArgs& a) {
    using Clock = std::chrono::steady_clock;
    auto started = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    std::mt19937_64 rng(a.seed);
    const Attempt::End wanted = a.lose ? Attempt::End::Loss : Attempt::End::Win;
    struct Scored {
        InputPlan plan;
        double score;
        double keepUntil;  // the moves before this play time took win objects: varied less
    };
    std::vector<Scored> elite;
    // The best plan for each place the nose tip got to (by win objects taken, then a half-unit grid): plans
    // that reach somewhere new are kept to go on from, so the search walks round walls that the distance to
    // the win objects alone would keep it pressed against.
    std::map<std::tuple<int, int, int>, Scored> places;
    std::vector<const Scored*> placeList;
    // What moves with no input of the search's (a shuttling saw, a walking monster) is no progress: one idle
    // run, after the prefix if any, names it.
    std::vector<std::string> selfMoving;
    {
        std::vector<Attempt> idle =
            PlayScripts(o, a.level, {TimedScript{a.prefixText, a.prefixEnds}}, 1, kIdleSeconds, false);
        std::istringstream names(idle[0].movedNames);
        for (std::string n; std::getline(names, n, ',');) selfMoving.push_back(n);
        if (a.bypass && idle[0].required == 0 && !idle[0].broken) {
            if (!a.quiet)
                std::fprintf(stderr,
                             "snoot solve: %s names no required steps: there is nothing to leave out\n",
                             a.label.c_str());
            return 1;
        }
    }
    long attempts = 0;
    int bestTaken = 0, target = 0, broken = 0;
    double bestClosest = 1e6;
    for (int gen = 0; elapsed() < a.seconds; ++gen) {
        int maxStretches = std::min(1 + gen / 3, 6);
        std::vector<InputPlan> plans;
        for (int i = 0; i < kGeneration; ++i) {
            bool fresh = elite.empty() || i < kGeneration / 5;
            if (fresh) {
                plans.push_back(RandomPlan(rng, maxStretches));
            } else if (i < kGeneration / 2 && !placeList.empty()) {
                const Scored& parent =
                    *placeList[std::uniform_int_distribution<size_t>(0, placeList.size() - 1)(rng)];
                plans.push_back(Mutate(parent.plan, rng, maxStretches, parent.keepUntil));
            } else {
                // Better plans are varied more often.
                int k = std::min<int>(
                    static_cast<int>(elite.size()) - 1,
                    std::uniform_int_distribution<int>(0, kElite * kElite - 1)(rng) / (kElite * 2));
                const Scored& parent = elite[static_cast<size_t>(std::max(k, 0))];
                plans.push_back(Mutate(parent.plan, rng, maxStretches, parent.keepUntil));
            }
        }
        // After a prefix, the plan starts once what it set going has had a second to play out.
        const double shift = a.prefixText.empty() ? 0 : a.prefixEnds + 1.0;
        std::vector<TimedScript> scripts;
        for (const InputPlan& p : plans)
            scripts.push_back(
                TimedScript{a.prefixText + ShiftScript(ScriptText(p), shift), shift + InputEnd(p)});
        std::vector<Attempt> results =
            PlayScripts(o, a.level, scripts, a.jobs, kEndMargin, false, selfMoving);
        attempts += static_cast<long>(results.size());
        for (size_t i = 0; i < results.size(); ++i) {
            const Attempt& r = results[i];
            if (r.broken) {
                ++broken;
                continue;
            }
            target = std::max(target, r.target);
            bestTaken = std::max(bestTaken, r.taken);
            bestClosest = std::min(bestClosest, r.closest);
            if (r.end == wanted && (!a.bypass || !r.missedSteps.empty())) {
                // Moves that start after the end changed nothing: leave them out.
                InputPlan kept = plans[i];
                double t = shift + kept.startDelay;
                size_t n = 0;
                for (; n < kept.stretches.size() && t < r.endedAt; ++n) {
                    for (const Leg& leg : kept.stretches[n].legs) t += leg.seconds;
                    t += kept.stretches[n].waitAfter;
                }
                kept.stretches.resize(std::max<size_t>(n, 1));
                plans[i] = kept;
                std::string script = "# " + std::string(a.lose ? "loses" : "wins") + " " + a.label +
                                     (a.bypass ? " leaving out: " + r.missedSteps : std::string()) +
                                     "; found by snoot solve " + (a.bypass ? "--bypass " : "") + "--seed " +
                                     std::to_string(a.seed) + " in " +
                                     std::to_string(attempts - static_cast<long>(results.size()) + i + 1) +
                                     " attempts\n" + a.prefixText + ShiftScript(ScriptText(plans[i]), shift);
                if (a.quiet) return 0;
                if (a.out.empty()) {
                    std::fputs(script.c_str(), stdout);
                } else {
                    std::ofstream f(a.out, std::ios::binary);
                    f << script;
                    if (!f.flush()) {
                        std::fprintf(stderr, "snoot solve: cannot write %s\n", a.out.c_str());
                        return 1;
                    }
                }
                std::fprintf(stderr,
                             "snoot solve: %s %s after %ld attempts played in %.1f s (ends at %.2f s)%s%s\n",
                             a.label.c_str(),
                             a.lose     ? "lost"
                             : a.bypass ? ("won leaving out " + r.missedSteps).c_str()
                                        : "won",
                             attempts, elapsed(), r.endedAt, a.out.empty() ? "" : "; script written to ",
                             a.out.c_str());
                return 0;
            }
            // The moves up to the last thing taken or set going made progress: the search goes on after them.
            Scored scored{plans[i], Progress(r, a.lose, a.bypass) - InputEnd(plans[i]) * 0.01,
                          std::max(0.0, std::max(r.taken > 0 ? r.lastTakeAt : 0.0, r.lastChangeAt) - shift)};
            if ((r.end != Attempt::End::Loss || a.lose) && !(a.bypass && r.missedSteps.empty())) {
                // What the level has become (win objects taken, things set going) and where the nose got to.
                auto key = std::make_tuple(
                    r.taken * kStates + static_cast<int>(std::hash<std::string>{}(r.changedNames) % kStates),
                    static_cast<int>(std::floor(r.tipX * 2)), static_cast<int>(std::floor(r.tipY * 2)));
                auto [it, added] = places.try_emplace(key, scored);
                if (!added && it->second.score < scored.score) it->second = scored;
            }
            elite.push_back(std::move(scored));
        }
        // Places with the most win objects taken first; the list is rebuilt since the map's nodes are stable
        // but new ones come.
        placeList.clear();
        int most = 0;
        for (auto& [key, sc] : places) most = std::max(most, std::get<0>(key) / kStates);
        for (auto& [key, sc] : places)
            if (std::get<0>(key) / kStates == most) placeList.push_back(&sc);
        std::stable_sort(elite.begin(), elite.end(), [](auto& x, auto& y) { return x.score > y.score; });
        // One copy of each score: copies of one plan would crowd out the other ways forward.
        elite.erase(std::unique(elite.begin(), elite.end(),
                                [](auto& x, auto& y) { return std::abs(x.score - y.score) < 1e-9; }),
                    elite.end());
        if (elite.size() > kElite) elite.resize(kElite);
        if (a.maxAttempts > 0 && attempts >= a.maxAttempts) break;
        if (a.quiet) continue;
        if (broken == static_cast<int>(attempts)) {
            std::fprintf(stderr, "snoot solve: %s cannot be played (every attempt failed to start)\n",
                         a.label.c_str());
            return 2;
        }
        std::fprintf(
            stderr,
            "snoot solve: %ld attempts, %.0f s; best so far: %d of %d (monsters killed / pizza taken), "
            "nearest %.2f\n",
            attempts, elapsed(), bestTaken, target, bestClosest);
    }
    if (a.quiet) return 1;
    std::fprintf(stderr,
                 "snoot solve: gave up on %s after %.0f s and %ld attempts: no script %s it (best: %d of %d "
                 "win objects taken); try more --seconds or another --seed\n",
                 a.label.c_str(), elapsed(), attempts,
                 a.lose     ? "loses"
                 : a.bypass ? "leaving out a required step wins"
                            : "wins",
                 bestTaken, target);
    return 1;
}

}  // namespace App
