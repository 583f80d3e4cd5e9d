// What a player waits for before the main menu: a whole headless snoot process, from exec to the first frame
// of the main menu (the loading screen gives way to it 1.5 s of game time in), and its exit.
//
// "Time" is the processor time of the child process (user and system, every thread, the dynamic loader and
// the exit included), read from the kernel's account of it; wall_ms is the wall time as a counter. The run
// is checked once, before timing, to reach the main menu. SNOOT_BENCH_EXE names another snoot to time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/source_root.h"

extern char** environ;

namespace {

// The scene shows its main menu at 1.5 s of game time; the run stops on that frame.
const char* const kUntilMainMenu = "1.5";

struct ChildRun {
    bool ok = false;
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

ChildRun RunSnoot(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ChildRun run;
    auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Whether the run shows the main menu: its events name the screen.
bool ReachesMainMenu(const std::string& exe, const std::string& content) {
    std::string command = "'" + exe + "' --headless --content '" + content + "' --until " + kUntilMainMenu +
                          " --events - 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return false;
    std::string text;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
    return pclose(out) == 0 && text.find(R"("name":"MainCanvas")") != std::string::npos;
}

void BM_StartupToMainMenu(benchmark::State& state) {
    // SNOOT_BENCH_EXE times another build of the game (an older one, for figures side by side).
    const char* other = std::getenv("SNOOT_BENCH_EXE");
    const std::string exe = other && *other ? other : SNOOT_EXE;
    const std::string content = (BenchSupport::SourceRoot() / "content").string();
    if (!ReachesMainMenu(exe, content)) {
        state.SkipWithError("the headless run does not reach the main menu");
        return;
    }
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const std::vector<std::string> args = {exe,     "--headless", "--content",
                                           content, "--until",    kUntilMainMenu};
    double wall = 0;
    for (auto _ : state) {
        ChildRun run = RunSnoot(args, &quiet);
        if (!run.ok) {
            state.SkipWithError("the headless run failed");
            break;
        }
        state.SetIterationTime(run.cpuSeconds);
        wall += run.wallSeconds;
    }
    posix_spawn_file_actions_destroy(&quiet);
    state.counters["wall_ms"] =
        benchmark::Counter(wall * 1e3 / static_cast<double>(std::max<int64_t>(1, state.iterations())));
}
BENCHMARK(BM_StartupToMainMenu)
    ->UseManualTime()
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);

}  // namespace
