/*
 * Replays the recorded win of each level that has one and writes the path of the nose tip as a
 * JSON hint in the content's hints folder. RunGhosts loads the content once and shares it between
 * the runs. For each level ReplayTip samples the tip during a headless run, FromFirstMove drops
 * the wait at the start and thins the points, and Number formats them for the file. A replay that
 * does not win writes nothing and makes the exit code 1.
 */
#include "app/ghost_record.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include <snoot/scene.h>
#include <snoot/script.h>
#include <snoot/timers.h>

#include "app/game_content.h"
#include "app/level_list.h"
#include "app/win_distance.h"
#include "game/boot.h"
#include "game/level/level_info_holder.h"

namespace App {

namespace fs = std::filesystem;

namespace {

constexpr float kGap = 0.03f;  // world units the tip goes on before the hint keeps another point

struct TipPath {
    std::vector<snoot::Vec3> points;  // x, y relative to the level's root; play time
    bool won = false;
};

// The run lasts until 8 seconds after the script's last command, which leaves the level time to
// end once the input is over. `path` is filled by reference from the hooks, so it has to outlive
// the run.
TipPath ReplayTip(const Options& base, const GameContent& content, int level, const std::string& script) {
    Options o = base;
    o.headless = true;
    o.level = level;
    o.script = script;
    o.events.clear();
    std::string err;
    auto parsed = snoot::LoadScript(script, &err);
    o.until = (parsed ? parsed->EndTime() : 0) + 8.0;
    TipPath path;
    struct Watch {
        snoot::Engine* engine = nullptr;
        snoot::TimerHandle sample;
        bool started = false;
        double playStart = 0;
    };
    // Shared by both hooks and the repeating timer, which hold their own copies of the pointer.
    auto w = std::make_shared<Watch>();
    SessionHooks hooks;
    hooks.quiet = true;
    hooks.onStart = [w](snoot::Engine& engine, snoot::Host&) { w->engine = &engine; };
    hooks.onEvent = [w, &path](const nlohmann::ordered_json& e) {
        const std::string& name = e["event"].get_ref<const std::string&>();
        // Only the first showing of the gameplay screen starts the clock; a second start would put
        // points with restarted times into the same path.
        if (name == "screen" && e["name"] == Game::kGameplayScreen && !w->started) {
            w->started = true;
            w->playStart = w->engine->GetTimers().Now();
            auto take = [w, &path] {
                snoot::Scene& scene = w->engine->GetScene();
                auto* info = scene.FindFirstObjectOfType<Level::LevelInfoHolder>();
                std::optional<snoot::Vec3> tip = NoseTip(scene);
                if (!info || !tip) return;
                // Taking off the root's position keeps the path valid wherever the level stands in
                // the world.
                snoot::Vec3 root = info->GetGameObject().GetTransform().Position();
                float t = static_cast<float>(w->engine->GetTimers().Now() - w->playStart);
                path.points.push_back({tip->x - root.x, tip->y - root.y, t});
            };
            // Gives the path a point at time 0, before the timer's 10 ms steps.
            take();
            w->sample = w->engine->GetTimers().Every(std::chrono::milliseconds(10), take);
        } else if (name == "level_end" && !path.won) {
            // Once a win is noted, later level ends are ignored; the sampling stops at a loss as
            // well.
            path.won = e["win"].get<bool>();
            w->sample.Dispose();
        }
    };
    RunSession(o, hooks, &content);
    return path;
}

// Measures x and y only, since z holds a time here.
float Gap(snoot::Vec3 a, snoot::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// From the last point before the tip first moved (the ghost grows from the dog at once, its clock starting
// there), a point wherever the tip has gone kGap on; the last point is kept for the win's end.
std::vector<snoot::Vec3> FromFirstMove(const std::vector<snoot::Vec3>& points) {
    // Needs at least one point, which the caller ensures. Distances are taken from the very first
    // point: at 0, 0.002 and 0.02 units from it, the path starts at the second.
    size_t first = 0;
    while (first + 1 < points.size() && Gap(points[first + 1], points[0]) < 0.005f) ++first;
    std::vector<snoot::Vec3> out;
    const float start = points[first].z;
    for (size_t i = first; i < points.size(); ++i) {
        snoot::Vec3 p = points[i];
        p.z -= start;
        // The gap counts from the last point kept, so slow movement adds up: steps of 0.02 keep
        // every second point.
        if (out.empty() || Gap(p, out.back()) >= kGap || i + 1 == points.size()) out.push_back(p);
    }
    return out;
}

// Rounds to three decimals and trims what says nothing: 1.500 becomes 1.5, 2.000 becomes 2, and
// -0.0001 becomes 0 rather than -0.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace

int RunGhosts(const Options& o) {
    std::string err;
    auto content = LoadGameContent(o.content, o.scene, &err);
    if (!content) {
        std::fprintf(stderr, "snoot ghosts: %s\n", err.c_str());
        return 1;
    }
    std::vector<std::string> levels = LevelListFiles(o.content, o.scene);
    fs::path folder = fs::path(o.content) / "hints";
    fs::create_directories(folder);
    int failures = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        std::string stem = fs::path(levels[i]).stem().string();
        std::string win = SolutionFile(o.content, levels, static_cast<int>(i), "win");
        // A level without a recorded win is passed over and does not count as a failure.
        if (!fs::exists(win)) continue;
        TipPath path = ReplayTip(o, *content, static_cast<int>(i), win);
        // Checked before the file is opened, so a hint already there stays as it was.
        if (!path.won || path.points.size() < 2) {
            std::printf("%s: the recorded win does not win; no hint written\n", stem.c_str());
            ++failures;
            continue;
        }
        std::vector<snoot::Vec3> points = FromFirstMove(path.points);
        fs::path file = folder / (stem + ".json");
        std::ofstream out(file);
        out << "{\"kind\": \"data\", \"type\": \"Level.GhostPath\", \"fields\": {"
            << "\"dot\": \"art/world/ghost_dot.json\", \"points\": [";
        for (size_t k = 0; k < points.size(); ++k)
            out << (k ? ", " : "") << "[" << Number(points[k].x) << ", " << Number(points[k].y) << ", "
                << Number(points[k].z) << "]";
        out << "]}}\n";
        std::printf("%s: %zu points over %.2f s -> hints/%s.json\n", stem.c_str(), points.size(),
                    static_cast<double>(points.back().z), stem.c_str());
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace App
