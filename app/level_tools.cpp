/*
 * Reads the command line of the solve, explore and tolerance tools and starts the one asked for.
 * RunLevelTool first parses the arguments into local variables, then lets LevelSource turn the
 * level argument into settings in the Options, and last copies what the chosen tool needs into its
 * argument struct. The order matters: the index check and the solution paths use the content
 * folder and level file as they stand after LevelSource::Open. Arguments refused here return 2
 * before a tool starts; otherwise the tool's own result is returned.
 */
#include "app/level_tools.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <optional>

#include <snoot/script.h>

#include "app/explore.h"
#include "app/level_list.h"
#include "app/level_source.h"
#include "app/solve.h"
#include "app/strict_numbers.h"
#include "app/tolerance.h"
#include "app/worker_pool.h"

namespace App {

namespace {

// More workers than this would only wait on each other: each plays whole runs of the game.
constexpr int kMostJobs = 1024;

void Usage() {
    std::fputs(
        "usage:\n"
        "  snoot solve LEVEL [--out FILE] [--seconds S] [--jobs N] [--seed N] [--lose] [--after SCRIPT]\n"
        "              [--bypass] [--attempts N] [--content DIR]\n"
        "    --attempts N: give up after N attempts too (the search stops at --seconds or N)\n"
        "    --bypass: look for a win that leaves out one of the level's required steps\n"
        "    --after SCRIPT: play SCRIPT first and search from where it leaves the level\n"
        "  snoot explore LEVEL [--jobs N] [--samples N] [--seed N] [--verbose] [--every] [--quick]\n"
        "                [--teaching] [--content DIR]\n"
        "    --every: play the whole battery after a one-press win; --quick: only idling and 16 pushes;\n"
        "    --teaching: --quick on a level one press is meant to win (such wins pass)\n"
        "  snoot tolerance LEVEL [--frames N] [--degrees D] [--jobs N] [--win SCRIPT] [--content DIR]\n"
        "    the share of copies of the recorded win (or SCRIPT) that still win with one move shifted\n"
        "    1..N frames (default 3) early and late, its release alone shifted so, or its directions\n"
        "    turned D/2 and D degrees (default 4) either way; per move and for the level\n"
        "LEVEL is an index of the main scene's level list (from 0) or a level file.\n",
        stderr);
}

// The whole text must be a number: for "3x" stod stops after one of two characters, so the sizes
// differ and nothing is returned. Text that is no number, or one out of double's range, makes stod
// throw, which ends the same way.
std::optional<double> Number(const std::string& text) {
    try {
        size_t used = 0;
        double v = std::stod(text, &used);
        if (used == text.size()) return v;
    } catch (...) {
    }
    return std::nullopt;
}

// The recorded win of a level given as a file: beside it, or in the solutions folder beside its folder (a
// content folder's levels/ and solutions/).
std::string WinBeside(const std::string& levelFile) {
    namespace fs = std::filesystem;
    fs::path file(levelFile);
    std::string name = file.stem().string() + ".win.txt";
    fs::path beside = file.parent_path() / name;
    if (fs::exists(beside)) return beside.string();
    // For game/levels/level03.json this is game/solutions/level03.win.txt. It is returned without
    // a look at whether it exists, so the caller may get a path to no file.
    return (file.parent_path().parent_path() / "solutions" / name).string();
}

// A tool's arguments with the level and the job count filled in.
template <typename Args>
Args ArgsFor(const LevelSource& source, int jobs) {
    // Works for any argument struct with level, label and jobs fields; the rest keep their
    // defaults until the caller sets them. The source must have been opened first, since its index
    // is -1 until then.
    Args a;
    a.level = source.Index();
    a.label = source.Label();
    a.jobs = jobs;
    return a;
}

}  // namespace

int RunLevelTool(const std::string& command, const std::vector<std::string>& args) {
    Options o;
    o.content = DefaultContentDir();
    std::string level, out, after, win;
    double seconds = 300, degrees = 4;
    // An attempts value of 0 can only mean the option was left out, as --attempts takes no less
    // than 1. --samples does accept 0, which then looks the same as leaving it out.
    int frames = 3, jobs = DefaultJobs(), samples = 0, attempts = 0;
    uint64_t seed = 1;
    bool lose = false, bypass = false, verbose = false, every = false, quick = false, teaching = false;
    const bool tolerance = command == "tolerance";
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The readers below step i onto the value, so the loop does not take it for an argument of
        // its own. The reference a was bound before that step and still names the option in the
        // messages.
        auto number = [&](double& target, double min, double max = 1e300) {
            if (i + 1 >= args.size())
                return std::fprintf(stderr, "snoot %s: %s needs a number\n", command.c_str(), a.c_str()),
                       false;
            auto v = Number(args[++i]);
            // The range test is negated because comparisons with NaN are false: asking for *v <
            // min or *v > max would let it through. Infinity fails against the default max of
            // 1e300, and that default is also the sign that no upper bound should be printed.
            if (!v || !(*v >= min && *v <= max))  // "nan" and "inf" read as numbers: refused here too
                return std::fprintf(stderr, "snoot %s: %s needs a number of at least %g%s, got '%s'\n",
                                    command.c_str(), a.c_str(), min,
                                    max < 1e300
                                        ? (" and at most " + std::to_string(static_cast<int>(max))).c_str()
                                        : "",
                                    args[i].c_str()),
                       false;
            target = *v;
            return true;
        };
        // Whatever follows is taken as the value, even another option: "--out --jobs" sets the
        // file name to "--jobs".
        auto text = [&](std::string& target) {
            if (i + 1 >= args.size())
                return std::fprintf(stderr, "snoot %s: %s needs a value\n", command.c_str(), a.c_str()),
                       false;
            target = args[++i];
            return true;
        };
        // A missing value and a bad one both leave v empty and share one message. The cast back to
        // int relies on ParseInteger keeping to min and max, which are ints themselves.
        auto whole = [&](int& target, int min, int max) {
            std::optional<long long> v;
            if (i + 1 < args.size()) v = ParseInteger(args[++i], min, max);
            if (!v)
                return std::fprintf(stderr, "snoot %s: %s needs a whole number from %d to %d\n",
                                    command.c_str(), a.c_str(), min, max),
                       false;
            target = static_cast<int>(*v);
            return true;
        };
        // Seeds do not go through number(): a double holds whole numbers exactly only up to 2^53,
        // and a seed may use all 64 bits.
        auto seedNumber = [&](uint64_t& target) {
            std::optional<uint64_t> v;
            if (i + 1 < args.size()) v = ParseUnsigned(args[++i]);
            if (!v)
                return std::fprintf(stderr, "snoot %s: %s needs a whole number from 0 to %llu\n",
                                    command.c_str(), a.c_str(), static_cast<unsigned long long>(UINT64_MAX)),
                       false;
            target = *v;
            return true;
        };
        bool ok = true;
        // An option tested together with its command falls through the whole chain when given to
        // another one, so "--seed" with tolerance ends as an unknown argument. So does a second
        // level, since the level branch wants level still empty. "-h" has to be tested before that
        // branch, because with its single dash it would pass for a level name.
        if (a == "--out" && command == "solve")
            ok = text(out);
        else if (a == "--after" && command == "solve")
            ok = text(after);
        else if (a == "--content")
            ok = text(o.content);
        else if (a == "--seconds" && command == "solve")
            ok = number(seconds, 1);
        else if (a == "--jobs")
            ok = whole(jobs, 1, kMostJobs);
        else if (a == "--seed" && !tolerance)
            ok = seedNumber(seed);
        else if (a == "--samples" && command == "explore")
            ok = whole(samples, 0, INT_MAX);
        else if (a == "--frames" && tolerance)
            ok = whole(frames, 1, 60);
        else if (a == "--degrees" && tolerance)
            ok = number(degrees, 0.1, 90);
        else if (a == "--win" && tolerance)
            ok = text(win);
        else if (a == "--lose" && command == "solve")
            lose = true;
        else if (a == "--bypass" && command == "solve")
            bypass = true;
        else if (a == "--attempts" && command == "solve")
            ok = whole(attempts, 1, 100000000);
        else if (a == "--verbose" && command == "explore")
            verbose = true;
        else if (a == "--every" && command == "explore")
            every = true;
        else if (a == "--quick" && command == "explore")
            quick = true;
        else if (a == "--teaching" && command == "explore")
            teaching = true;
        else if (a == "-h" || a == "--help")
            return Usage(), 0;
        else if (a.rfind("--", 0) != 0 && level.empty())
            level = a;
        else {
            std::fprintf(stderr, "snoot %s: unknown argument '%s'\n", command.c_str(), a.c_str());
            ok = false;
        }
        if (!ok) return 2;  // the line said what is wrong; -h gives the usage
    }
    if (level.empty()) {
        std::fprintf(stderr, "snoot %s: which level? (an index or a level file)\n", command.c_str());
        return Usage(), 2;
    }
    // Must stay in scope until the tool has returned: it owns the scratch content copy that the
    // tool may be playing from, and removes it when done.
    LevelSource source;
    std::string err;
    // Called only after the loop, so that --content counts wherever it stands on the command line.
    // Open may change o, so the code below reads the folder and level file from o.
    if (!source.Open(level, o, &err)) {
        std::fprintf(stderr, "snoot %s: %s\n", command.c_str(), err.c_str());
        return 2;
    }
    // A level index past the list is refused before any run: every worker would say so, after each run.
    if (o.levelFile.empty()) {
        const size_t listed = LevelListFiles(o.content, o.scene).size();
        // With three levels listed, 0 to 2 pass and 3 is refused. An empty list refuses every
        // index, and the message then takes its other branch, as listed - 1 would wrap around at
        // zero.
        if (static_cast<size_t>(source.Index()) >= listed) {
            std::fprintf(stderr, "snoot %s: level index %d: %s\n", command.c_str(), source.Index(),
                         listed ? ("this game has levels 0 to " + std::to_string(listed - 1)).c_str()
                                : ("the scene " + o.scene + " lists no levels").c_str());
            return 2;
        }
    }
    if (command == "solve") {
        auto s = ArgsFor<SolveArgs>(source, jobs);
        s.out = out;
        s.seconds = seconds;
        s.seed = seed;
        s.lose = lose;
        s.bypass = bypass;
        s.maxAttempts = attempts;
        if (lose && bypass) {
            std::fprintf(stderr,
                         "snoot solve: --lose and --bypass cannot go together (--bypass looks for a win)\n");
            return 2;
        }
        if (!after.empty()) {
            std::string err;
            // Loading the script here refuses a bad one before the search starts, and gives the
            // end time that prefixEnds needs.
            auto script = snoot::LoadScript(after, &err);
            if (!script) {
                std::fprintf(stderr, "snoot solve: %s\n", err.c_str());
                return 2;
            }
            // Read a second time because the search takes the prefix as text, not as the parsed
            // script. Binary mode keeps the line ends as they are in the file.
            std::ifstream in(after, std::ios::binary);
            s.prefixText = ShiftScript(std::string(std::istreambuf_iterator<char>(in), {}), 0);
            s.prefixEnds = script->EndTime();
        }
        return Solve(o, s);
    }
    if (tolerance) {
        auto t = ArgsFor<ToleranceArgs>(source, jobs);
        t.frames = frames;
        t.degrees = degrees;
        // A script named with --win comes first. For an index, the check above has made sure the
        // list holds the level, so the path is not empty. A level file is looked up by the path as
        // typed, because o.content may by now be a scratch copy.
        t.solution = !win.empty()          ? win
                     : o.levelFile.empty() ? SolutionFile(o.content, o.scene, t.level, "win")
                                           : WinBeside(level);
        return Tolerance(o, t);
    }
    // Reached by any command other than solve and tolerance, so the caller must pass no name but
    // these and explore.
    auto e = ArgsFor<ExploreArgs>(source, jobs);
    e.samples = samples;
    e.seed = seed;
    e.verbose = verbose;
    e.every = every;
    e.quick = quick;
    e.teaching = teaching;
    // A level given as a file leaves the solution at its default: unlike tolerance, explore does
    // not look beside the file for one.
    if (o.levelFile.empty()) e.solution = SolutionFile(o.content, o.scene, e.level, "win");
    return Explore(o, e);
}

}  // namespace App
