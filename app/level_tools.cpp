#include "app/level_tools.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/explore.h"
#include "app/level_source.h"
#include "app/solution_files.h"
#include "app/solve.h"
#include "app/worker_pool.h"

namespace App {

namespace {

void Usage() {
    std::fputs(
        "usage:\n"
        "  snoot solve LEVEL [--out FILE] [--seconds S] [--jobs N] [--seed N] [--lose] [--content DIR]\n"
        "  snoot explore LEVEL [--jobs N] [--samples N] [--seed N] [--verbose] [--content DIR]\n"
        "LEVEL is an index of the main scene's level list (from 0) or a level file.\n",
        stderr);
}

std::optional<double> Number(const std::string& text) {
    try {
        size_t used = 0;
        double v = std::stod(text, &used);
        if (used == text.size()) return v;
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace

int RunLevelTool(const std::string& command, const std::vector<std::string>& args) {
    Options o;
    o.content = DefaultContentDir();
    std::string level, out;
    double seconds = 300, jobs = DefaultJobs(), seed = 1, samples = 60;
    bool lose = false, verbose = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto number = [&](double& target, double min) {
            if (i + 1 >= args.size())
                return std::fprintf(stderr, "snoot %s: %s needs a number\n", command.c_str(), a.c_str()),
                       false;
            auto v = Number(args[++i]);
            if (!v || *v < min)
                return std::fprintf(stderr, "snoot %s: %s needs a number of at least %g, got '%s'\n",
                                    command.c_str(), a.c_str(), min, args[i].c_str()),
                       false;
            target = *v;
            return true;
        };
        auto text = [&](std::string& target) {
            if (i + 1 >= args.size())
                return std::fprintf(stderr, "snoot %s: %s needs a value\n", command.c_str(), a.c_str()),
                       false;
            target = args[++i];
            return true;
        };
        bool ok = true;
        if (a == "--out" && command == "solve")
            ok = text(out);
        else if (a == "--content")
            ok = text(o.content);
        else if (a == "--seconds" && command == "solve")
            ok = number(seconds, 1);
        else if (a == "--jobs")
            ok = number(jobs, 1);
        else if (a == "--seed")
            ok = number(seed, 0);
        else if (a == "--samples" && command == "explore")
            ok = number(samples, 0);
        else if (a == "--lose" && command == "solve")
            lose = true;
        else if (a == "--verbose" && command == "explore")
            verbose = true;
        else if (a == "-h" || a == "--help")
            return Usage(), 0;
        else if (a.rfind("--", 0) != 0 && level.empty())
            level = a;
        else {
            std::fprintf(stderr, "snoot %s: unknown argument '%s'\n", command.c_str(), a.c_str());
            ok = false;
        }
        if (!ok) return Usage(), 2;
    }
    if (level.empty()) {
        std::fprintf(stderr, "snoot %s: which level? (an index or a level file)\n", command.c_str());
        return Usage(), 2;
    }
    LevelSource source;
    std::string err;
    if (!source.Open(level, o, &err)) {
        std::fprintf(stderr, "snoot %s: %s\n", command.c_str(), err.c_str());
        return 2;
    }
    if (command == "solve") {
        SolveArgs s;
        s.level = source.Index();
        s.label = source.Label();
        s.out = out;
        s.seconds = seconds;
        s.jobs = static_cast<int>(jobs);
        s.seed = static_cast<uint64_t>(seed);
        s.lose = lose;
        return Solve(o, s);
    }
    ExploreArgs e;
    e.level = source.Index();
    e.label = source.Label();
    e.jobs = static_cast<int>(jobs);
    e.samples = static_cast<int>(samples);
    e.seed = static_cast<uint64_t>(seed);
    e.verbose = verbose;
    if (o.levelFile.empty()) e.solution = SolutionFile(o.content, o.scene, e.level, "win");
    return Explore(o, e);
}

}  // namespace App
