#include "app/stuck_check.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "app/difficulty.h"
#include "app/solve.h"

namespace App {

namespace {
constexpr double kSettleSeconds = 5;   // after the input (the nose back home), before the recorded win
constexpr long kRescueAttempts = 600;  // the search for a win from where the input left the level
}  // namespace

int ReportStuck(const Options& o, const ExploreArgs& a, const std::vector<StuckCandidate>& candidates) {
    std::vector<TimedScript> after;
    std::vector<size_t> asked;  // the candidate each of `after` follows
    bool recorded = !a.solution.empty() && std::filesystem::exists(a.solution);
    for (size_t i = 0; i < candidates.size() && recorded; ++i) {
        if (!candidates[i].winGone.empty()) continue;  // nothing to replay: the game itself says it is lost
        std::string err;
        TimedScript input{ScriptText(candidates[i].input), InputEnd(candidates[i].input)};
        for (TimedScript& t : AfterInput(input, kSettleSeconds, a.solution, &err)) {
            after.push_back(std::move(t));
            asked.push_back(i);
        }
    }
    std::vector<Attempt> played = PlayScripts(o, a.level, after, a.jobs, 4.5, false);
    std::set<size_t> freed;
    for (size_t k = 0; k < asked.size(); ++k)
        if (played[k].end == Attempt::End::Win) freed.insert(asked[k]);
    // The recorded win was made for the untouched level: one search for each way the level was left.
    std::map<std::string, bool> winnable;
    int stuck = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (freed.contains(i)) continue;
        const StuckCandidate& c = candidates[i];
        if (!c.winGone.empty()) {
            ++stuck;
            std::printf("  %-36s  SOFT LOCK (settled, neither won nor lost: %s; changed: %s)\n",
                        c.name.c_str(), c.winGone.c_str(), c.changedNames.c_str());
            continue;
        }
        auto known = winnable.find(c.changedNames);
        if (known == winnable.end()) {
            SolveArgs search;
            search.level = a.level;
            search.label = a.label;
            search.jobs = a.jobs;
            search.seed = a.seed;
            search.quiet = true;
            search.seconds = 60;
            search.maxAttempts = kRescueAttempts;
            search.prefixText = ScriptText(c.input);
            search.prefixEnds = InputEnd(c.input);
            known = winnable.emplace(c.changedNames, Solve(o, search) == 0).first;
        }
        if (known->second) continue;
        ++stuck;
        std::printf(
            "  %-36s  SOFT LOCK (settled, neither won nor lost, and no win found after it; changed: %s)\n",
            c.name.c_str(), c.changedNames.c_str());
    }
    return stuck;
}

}  // namespace App
