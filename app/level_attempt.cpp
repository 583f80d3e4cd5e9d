#include "app/level_attempt.h"

#include <chrono>
#include <cmath>
#include <map>
#include <memory>

#include <snoot/physics.h>
#include <snoot/scene.h>
#include <snoot/timers.h>

#include "game/boot.h"

namespace App {

namespace {

// Where every collider's object stands: two snapshots a second apart tell whether anything still moves
// (falling, swinging, carried by a tween). Objects are keyed by address; one that vanished counts as motion.
using Poses = std::map<const snoot::GameObject*, std::pair<snoot::Vec3, snoot::Quat>>;

Poses TakePoses(snoot::Engine& engine) {
    Poses poses;
    for (snoot::BoxCollider* c : engine.GetScene().FindObjectsOfType<snoot::BoxCollider>()) {
        const snoot::GameObject& o = c->GetGameObject();
        poses[&o] = {o.GetTransform().Position(), o.GetTransform().Rotation()};
    }
    return poses;
}

bool Moved(const Poses& before, const Poses& after) {
    for (auto& [object, pose] : before)
        if (!after.contains(object)) return true;
    for (auto& [object, pose] : after) {
        auto it = before.find(object);
        if (it == before.end()) continue;  // new things (a coin, a blast) are not motion by themselves
        snoot::Vec3 d = pose.first - it->second.first;
        const snoot::Quat& a = pose.second;
        const snoot::Quat& b = it->second.second;
        float turn = std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w);
        if (std::sqrt(d.x * d.x + d.y * d.y) > 0.005f || turn > 1e-3f) return true;
    }
    return false;
}

std::chrono::milliseconds Ms(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000.0)));
}

}  // namespace

const char* EndName(Attempt::End end) {
    switch (end) {
        case Attempt::End::Win:
            return "win";
        case Attempt::End::Loss:
            return "lose";
        case Attempt::End::None:
            break;
    }
    return "neither";
}

Attempt RunAttempt(const Options& base, const AttemptSpec& spec, const GameContent* content) {
    Options o = base;
    o.headless = true;
    o.level = spec.level;
    o.scriptText = spec.script.empty() ? "# no input\n" : spec.script;
    if (o.script.empty()) o.script = "attempt";
    o.events.clear();
    o.until = 600;  // a safety net: the run is stopped from inside once play has lasted playSeconds

    Attempt result;
    struct Watch {
        snoot::Engine* engine = nullptr;
        snoot::Host* host = nullptr;
        double playStart = -1;
        Poses last, initial;
        int stillSamples = 0;
        snoot::TimerHandle stop, sample;
    };
    auto w = std::make_shared<Watch>();
    SessionHooks hooks;
    hooks.quiet = true;
    hooks.onStart = [w](snoot::Engine& engine, snoot::Host& host) {
        w->engine = &engine;
        w->host = &host;
    };
    hooks.onEvent = [w, &result, &spec](const nlohmann::ordered_json& e) {
        const std::string& name = e["event"].get_ref<const std::string&>();
        double t = e["t"].get<double>();
        if (name == "screen" && w->playStart < 0 && e["name"] == Game::kGameplayScreen) {
            w->playStart = t;
            w->initial = TakePoses(*w->engine);
            snoot::Timers& timers = w->engine->GetTimers();
            w->stop = timers.After(Ms(spec.playSeconds), [w] { w->host->StopSoon(); });
            // Twice a second: has anything moved? A settled level with its input over will stay as it is.
            w->sample = timers.Every(Ms(0.5), [w, &spec, &result] {
                Poses now = TakePoses(*w->engine);
                bool moved = Moved(w->last, now);
                w->last = std::move(now);
                result.moving = moved;
                w->stillSamples = moved ? 0 : w->stillSamples + 1;
                double played = w->engine->GetTimers().Now() - w->playStart;
                if (spec.stopWhenSettled && w->stillSamples >= 2 && played > spec.inputEnds + 1.0)
                    w->host->StopSoon();
            });
        } else if (name == "level_end" && result.end == Attempt::End::None) {
            result.end = e["win"].get<bool>() ? Attempt::End::Win : Attempt::End::Loss;
            result.endedAt = w->playStart < 0 ? 0 : t - w->playStart;
            w->host->StopSoon();
        }
    };
    hooks.beforeShutdown = [&result, w] {
        if (w->engine && w->playStart >= 0) result.changed = Moved(w->initial, TakePoses(*w->engine));
        Game::LevelProgress p = Game::CurrentLevelProgress();
        result.taken = p.taken;
        result.target = p.target;
    };
    Session s = RunSession(o, hooks, content);
    result.broken = s.exitCode != 0 || w->playStart < 0;
    return result;
}

}  // namespace App
