#include "app/level_attempt.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>

#include <snoot/physics.h>
#include <snoot/scene.h>
#include <snoot/timers.h>

#include "app/required_steps_seen.h"
#include "app/win_distance.h"
#include "game/boot.h"
#include "game/mechanisms/win_outlook.h"
#include "game/nose/object_type_info.h"

namespace App {

namespace {

// Where every collider's object but the nose stands: two snapshots a second apart tell whether anything still
// moves (falling, swinging, carried by a tween). Objects are keyed by address; one that vanished counts as
// motion.
struct Pose {
    snoot::Vec3 position;
    snoot::Quat rotation;
    std::string name;
};
using Poses = std::map<const snoot::GameObject*, Pose>;

Poses TakePoses(snoot::Engine& engine) {
    Poses poses;
    for (snoot::BoxCollider* c : engine.GetScene().FindObjectsOfType<snoot::BoxCollider>()) {
        const snoot::GameObject& o = c->GetGameObject();
        // The nose goes out and comes back with every move: it is the input, not a change to the level.
        if (o.CompareTag(Level::kPlayerTag)) continue;
        poses[&o] = {o.GetTransform().Position(), o.GetTransform().Rotation(), o.Name()};
    }
    return poses;
}

// How many objects of `before` moved or vanished by `after` (their names added to `names`), leaving out
// those named in `skipped`.
int CountMoved(const Poses& before, const Poses& after, std::vector<std::string>* names = nullptr,
               const std::vector<std::string>& skipped = {}) {
    int moved = 0;
    for (auto& [object, pose] : before) {
        if (std::find(skipped.begin(), skipped.end(), pose.name) != skipped.end()) continue;
        auto it = after.find(object);
        if (it == after.end()) {
            ++moved;
            if (names) names->push_back(pose.name);
            continue;
        }
        snoot::Vec3 d = it->second.position - pose.position;
        const snoot::Quat& a = it->second.rotation;
        const snoot::Quat& b = pose.rotation;
        float turn = std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w);
        if (std::sqrt(d.x * d.x + d.y * d.y) > 0.005f || turn > 1e-3f) {
            ++moved;
            if (names) names->push_back(pose.name);
        }
    }
    return moved;  // new things (a coin, a blast) are not motion by themselves
}

// Sorted, without repeats, joined by commas.
std::string Joined(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
}

constexpr double kSettling = 2.0;  // seconds of play in which things may fall into place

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
        snoot::TimerHandle stop, sample, near;
        WinDistance distance;
        int taken = 0;
        int changes = 0;
        std::vector<std::string> moved;  // names of what moved between two samples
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
            w->distance.Begin(w->engine->GetScene());
            // Often enough to see the nose tip pass a slice (it moves a few units a second).
            w->near = timers.Every(Ms(0.05), [w, &result, &spec] {
                snoot::Scene& scene = w->engine->GetScene();
                double played = w->engine->GetTimers().Now() - w->playStart;
                int taken = Game::CurrentLevelProgress().taken;
                if (taken > w->taken) {
                    result.lastTakeAt = played;
                    result.closest = result.closestRound = 1e6;  // what counts now is how near the rest come
                }
                w->taken = taken;
                result.closest = std::min(result.closest, w->distance.Now(scene));
                if (spec.searchDistances) {
                    result.closestRound = std::min(result.closestRound, w->distance.Now(scene, true));
                    result.closestRod = std::min(result.closestRod, w->distance.RodNow(scene));
                }
                if (played <= spec.inputEnds + 0.05)
                    if (auto tip = NoseTip(scene)) result.tipX = tip->x, result.tipY = tip->y;
            });
            // Twice a second: has anything moved? A settled level with its input over will stay as it is.
            w->sample = timers.Every(Ms(0.5), [w, &spec, &result] {
                Poses now = TakePoses(*w->engine);
                double played = w->engine->GetTimers().Now() - w->playStart;
                // What falls into place at the start is left out of the moved names; what still moves later
                // is named.
                bool moved = CountMoved(w->last, now, played >= kSettling ? &w->moved : nullptr) > 0;
                int changes = CountMoved(w->initial, now, nullptr, spec.selfMoving);
                if (changes > w->changes) result.lastChangeAt = played;
                w->changes = changes;
                w->last = std::move(now);
                result.moving = moved;
                w->stillSamples = moved ? 0 : w->stillSamples + 1;
                if (spec.stopWhenSettled && w->stillSamples >= 2 && played > spec.inputEnds + 1.0)
                    w->host->StopSoon();
            });
        } else if (name == "level_end" && result.end == Attempt::End::None) {
            result.end = e["win"].get<bool>() ? Attempt::End::Win : Attempt::End::Loss;
            result.endedAt = w->playStart < 0 ? 0 : t - w->playStart;
            if (w->engine) {
                StepsSeen steps = RequiredStepsNow(w->engine->GetScene());
                result.required = steps.required;
                result.missedSteps = steps.missed;
            }
            w->host->StopSoon();
        }
    };
    hooks.beforeShutdown = [&result, &spec, w] {
        if (w->engine && w->playStart >= 0) {
            std::vector<std::string> names;
            result.changes = CountMoved(w->initial, TakePoses(*w->engine), &names, spec.selfMoving);
            result.changedNames = Joined(names);
            result.movedNames = Joined(w->moved);
            result.changed = result.changes > 0;
            if (result.end == Attempt::End::None) {
                result.winGone = Level::AssessWin(w->engine->GetScene()).reason;
                StepsSeen steps = RequiredStepsNow(w->engine->GetScene());
                result.required = steps.required;
                result.missedSteps = steps.missed;
            }
        }
        Game::LevelProgress p = Game::CurrentLevelProgress();
        result.taken = p.taken;
        result.target = p.target;
    };
    Session s = RunSession(o, hooks, content);
    result.broken = s.exitCode != 0 || w->playStart < 0;
    return result;
}

}  // namespace App
