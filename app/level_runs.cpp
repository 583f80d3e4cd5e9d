// `snoot verify` and `snoot demo`: every level replayed headless with its recorded solutions.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include <snoot/image.h>
#include <snoot/script.h>

#include "app/commands.h"
#include "app/contact_sheet.h"
#include "app/game_content.h"
#include "app/level_list.h"
#include "app/required_steps_seen.h"

namespace App {

namespace fs = std::filesystem;

namespace {

// content/solutions/level03.win.txt wins the level of levels/level03.json, wherever the list holds it;
// level03.lose.txt loses it. The list is read once per command, not once per level.
struct Solutions {
    std::string content;
    std::vector<std::string> levels;
    explicit Solutions(const Options& o) : content(o.content), levels(LevelListFiles(o.content, o.scene)) {}
    std::string File(int level, const char* outcome) const {
        return App::SolutionFile(content, levels, level, outcome);
    }
};

struct LevelRun {
    bool ended = false;
    bool win = false;
    int coins = -1;
    double endedAt = 0;
    double gameTime = 0;
    double replaySeconds = 0;
    int exitCode = 0;
    bool stuckEarly = false;  // the "Stuck? Try again" prompt came up before the level ended
    std::string missedSteps;  // the level's required steps not taken when it ended
    snoot::Image frame;
};

LevelRun RunLevel(const Options& base, const GameContent& content, int level, const std::string& script,
                  bool keepFrame) {
    Options o = base;
    o.headless = true;
    o.level = level;
    o.script = script;
    o.contentScript = true;  // a shipped solution writes nothing outside the command's own folder
    o.events.clear();
    std::string err;
    auto parsed = snoot::LoadScript(script, &err);
    // Time for the loading screen, the two-second spawn, the script, and the end of the level to play out.
    o.until = (parsed ? parsed->EndTime() : 0) + 8.0;
    LevelRun run;
    SessionHooks hooks;
    hooks.quiet = true;
    if (keepFrame) hooks.frameAtEvent = "level_end";
    snoot::Engine* engine = nullptr;
    hooks.onStart = [&engine](snoot::Engine& e, snoot::Host&) { engine = &e; };
    hooks.onEvent = [&run, &engine](const nlohmann::ordered_json& e) {
        const std::string name = e["event"];
        if (name == "level_end" && !run.ended) {
            run.ended = true;
            if (engine) run.missedSteps = RequiredStepsNow(engine->GetScene()).missed;
            run.win = e["win"].get<bool>();
            run.endedAt = e["t"].get<double>();
        } else if (name == "stuck" && !run.ended) {
            run.stuckEarly = true;
        } else if (name == "coins") {
            run.coins = e["count"].get<int>();
        }
    };
    Session s = RunSession(o, hooks, &content);
    run.gameTime = s.gameTime;
    run.replaySeconds = s.replaySeconds;
    run.exitCode = s.exitCode;
    run.frame = std::move(s.finalFrame);
    return run;
}

// Runs a session with no script and a time limit of zero, just to read how many levels it reports.
// It borrows the content already loaded.
int CountLevels(const Options& base, const GameContent& content) {
    Options o = base;
    o.headless = true;
    o.until = 0;
    o.script.clear();
    o.events.clear();
    SessionHooks hooks;
    hooks.quiet = true;
    return RunSession(o, hooks, &content).levelCount;
}

// The content every run of one command shares; null (the error printed) when it cannot be loaded.
std::unique_ptr<GameContent> LoadFor(const char* command, const Options& o) {
    std::string err;
    auto content = LoadGameContent(o.content, o.scene, &err);
    if (!content) std::fprintf(stderr, "snoot %s: %s\n", command, err.c_str());
    return content;
}

// The ended flag is tested first because win is false by default: a run that was cut off would
// otherwise be reported as a loss.
const char* Outcome(const LevelRun& r) {
    return !r.ended ? "no end" : r.win ? "win" : "loss";
}

}  // namespace

int RunVerify(const Options& o) {
    auto started = std::chrono::steady_clock::now();
    auto content = LoadFor("verify", o);
    if (!content) return 1;
    int levels = CountLevels(o, *content);
    if (levels == 0) {
        std::fprintf(stderr, "snoot verify: the main scene has no levels\n");
        return 1;
    }
    int failures = 0;
    std::vector<int> gaps;
    double simulated = 0, replay = 0;
    const Solutions solutions(o);
    for (int i = 0; i < levels; ++i) {
        bool hasWin = false;
        for (const char* kind : {"win", "lose"}) {
            std::string file = solutions.File(i, kind);
            if (!fs::exists(file)) continue;
            hasWin |= std::string(kind) == "win";
            LevelRun r = RunLevel(o, *content, i, file, false);
            simulated += r.gameTime;
            replay += r.replaySeconds;
            bool expectWin = std::string(kind) == "win";
            // A recorded end is reachable all the way: the stuck prompt must not come up before it. A
            // recorded win shows the level's idea: it takes every step the level names as required.
            bool skipped = expectWin && r.win && !r.missedSteps.empty();
            bool ok = r.exitCode == 0 && r.ended && r.win == expectWin && !r.stuckEarly && !skipped;
            failures += ok ? 0 : 1;
            std::printf("level %2d  expected %-4s  got %-6s  %6.2f s simulated%s%s\n", i + 1,
                        expectWin ? "win" : "loss", Outcome(r), r.ended ? r.endedAt : r.gameTime,
                        r.stuckEarly ? "   STUCK PROMPT BEFORE THE END"
                        : ok         ? ""
                                     : "   MISMATCH",
                        skipped ? (" (left out: " + r.missedSteps + ")").c_str() : "");
        }
        if (!hasWin) gaps.push_back(i + 1);
    }
    for (int g : gaps) std::printf("level %2d  has no winning script\n", g);
    bool good = failures == 0 && gaps.empty();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%.0f s of play replayed in %.3f s (%.0fx real time), %.3f s with loading (%.0fx)\n",
                simulated, replay, replay > 0 ? simulated / replay : 0.0, wall,
                wall > 0 ? simulated / wall : 0.0);
    std::printf("%s: %d levels, %d mismatches, %zu without a winning script\n",
                good ? "verify ok" : "verify FAILED", levels, failures, gaps.size());
    return good ? 0 : 1;
}

int RunDemo(const Options& o) {
    auto content = LoadFor("demo", o);
    if (!content) return 1;
    int levels = CountLevels(o, *content);
    if (levels == 0) {
        std::fprintf(stderr, "snoot demo: the main scene has no levels\n");
        return 1;
    }
    // Without --out the pictures go to a folder named for the command in the current directory.
    std::string out = o.out.empty() ? "snoot-demo" : o.out;
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec || !fs::is_directory(out)) {
        std::fprintf(stderr, "snoot demo: cannot make the folder %s: %s\n", out.c_str(),
                     ec ? ec.message().c_str() : "a file of that name is in the way");
        return 1;
    }
    std::vector<snoot::Image> frames;
    double simulated = 0, wall = 0, replay = 0;
    int wins = 0;
    const Solutions solutions(o);
    for (int i = 0; i < levels; ++i) {
        std::string file = solutions.File(i, "win");
        if (!fs::exists(file)) {
            std::printf("level %2d  no solution\n", i + 1);
            continue;
        }
        auto start = std::chrono::steady_clock::now();
        Options inOut = o;
        inOut.shotsFolder = out;
        LevelRun r = RunLevel(inOut, *content, i, file, true);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += r.gameTime;
        replay += r.replaySeconds;
        wins += r.ended && r.win ? 1 : 0;
        std::printf("level %2d  %-6s  coins %4d  %6.2f s simulated\n", i + 1, Outcome(r),
                    r.coins < 0 ? 0 : r.coins, r.ended ? r.endedAt : r.gameTime);
        std::fflush(stdout);
        if (!r.frame.Empty()) frames.push_back(std::move(r.frame));
    }
    std::string sheetPath = (fs::path(out) / "contact_sheet.png").string();
    std::string err;
    if (frames.empty() || !snoot::WritePng(sheetPath, ContactSheet(frames, 5, 3), &err)) {
        std::fprintf(stderr, "snoot demo: no contact sheet: %s\n",
                     frames.empty() ? "no frames" : err.c_str());
        return 1;
    }
    std::printf(
        "%d of %d levels won; %.0f s of play replayed in %.3f s (%.0fx real time), %.2f s with loading\n",
        wins, levels, simulated, replay, replay > 0 ? simulated / replay : 0.0, wall);
    std::printf("contact sheet: %s\n", sheetPath.c_str());
    return wins == levels ? 0 : 1;
}

}  // namespace App
