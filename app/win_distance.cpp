/*
 * Turns the state of a scene into one number to minimise: the smallest distance between something
 * still to be taken and something able to take it. Begin has to run first, when play starts,
 * because it records where the harmful objects stand and builds the wall grid. Now and RodNow then
 * search the scene afresh on each call and change neither record.
 */
#include "app/win_distance.h"

#include <cmath>
#include <vector>

#include <snoot/game_object.h>
#include <snoot/physics.h>

#include "game/mechanisms/monster_and_enemy_trigger_controller.h"
#include "game/mechanisms/pizza_trigger.h"
#include "game/mechanisms/rod_trigger_controller.h"
#include "game/nose/nose_move.h"
#include "game/nose/object_type_info.h"

namespace App {

namespace {

constexpr double kFar = 1e6;

// Depth is ignored: only x and y count.
double Distance(snoot::Vec3 a, snoot::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool Harmful(const Level::ObjectTypeInfo& info) {
    return info.type == Level::ObjectType::KillAll || info.type == Level::ObjectType::MonsterAndEnemyKill;
}

}  // namespace

// The first nose with a live tip object wins; a nose whose tip reference is empty is passed over.
std::optional<snoot::Vec3> NoseTip(snoot::Scene& scene) {
    for (auto* nose : scene.FindObjectsOfType<Level::NoseMove>())
        if (snoot::GameObject* tip = nose->moveObject.Get()) return tip->GetTransform().Position();
    return std::nullopt;
}

void WinDistance::Begin(snoot::Scene& scene) {
    _hazardsAtStart.clear();
    for (auto* info : scene.FindObjectsOfType<Level::ObjectTypeInfo>())
        if (Harmful(*info))
            _hazardsAtStart[&info->GetGameObject()] = info->GetGameObject().GetTransform().Position();
    _walls.Build(scene);
}

double WinDistance::RodNow(snoot::Scene& scene) const {
    std::optional<snoot::Vec3> tip = NoseTip(scene);
    double best = kFar;
    for (auto* rod : scene.FindObjectsOfType<Level::RodTriggerController>()) {
        // A rod switches its volume off when pulled, so that it is pulled once.
        snoot::BoxCollider* volume = rod->GetGameObject().GetComponent<snoot::BoxCollider>();
        if (!volume) continue;
        // One switched-off volume settles the answer at once, whatever distances the other rods
        // gave.
        if (!volume->Enabled()) return 0;
        if (tip) best = std::min(best, _walls.Distance(*tip, rod->GetGameObject().GetTransform().Position()));
    }
    return best;
}

double WinDistance::Now(snoot::Scene& scene, bool roundWalls) const {
    std::vector<snoot::Vec3> targets, pizzas, reachers;
    for (auto* pizza : scene.FindObjectsOfType<Level::PizzaTrigger>()) {
        snoot::GameObject* picture = pizza->texture.Get();
        if (picture && picture->ActiveInHierarchy())
            pizzas.push_back(pizza->GetGameObject().GetTransform().Position());
    }
    for (auto* m : scene.FindObjectsOfType<Level::MonsterAndEnemyTriggerController>())
        if (m->heroType == Level::OtherHeroTypes::Monster && !m->IsDead())
            targets.push_back(m->GetGameObject().GetTransform().Position());
    std::vector<snoot::Vec3> tips;
    for (auto* nose : scene.FindObjectsOfType<Level::NoseMove>())
        if (snoot::GameObject* tip = nose->moveObject.Get()) tips.push_back(tip->GetTransform().Position());
    // Only the nose takes pizza; monsters die of the nose (wearing gloves) or of moved harm.
    for (auto* info : scene.FindObjectsOfType<Level::ObjectTypeInfo>()) {
        if (!Harmful(*info)) continue;
        auto it = _hazardsAtStart.find(&info->GetGameObject());
        snoot::Vec3 p = info->GetGameObject().GetTransform().Position();
        // A harmful object unknown to Begin counts wherever it stands. A known one must have moved
        // more than 0.05: from (1, 2) to (1, 2.03) is ignored, to (1.3, 2.4) is 0.5 and counts.
        if (it == _hazardsAtStart.end() || Distance(it->second, p) > 0.05) reachers.push_back(p);
    }
    auto tipTo = [&](snoot::Vec3 tip, snoot::Vec3 t) {
        return roundWalls ? _walls.Distance(tip, t) : Distance(tip, t);
    };
    double best = kFar;
    for (auto& t : pizzas)
        for (auto& tip : tips) best = std::min(best, tipTo(tip, t));
    // A monster can be reached by a tip or by moved harm, and the harm's distance stays straight
    // even with roundWalls. With a tip 2.0 away and a moved hazard 0.5 away, the result is 0.5.
    for (auto& t : targets) {
        for (auto& tip : tips) best = std::min(best, tipTo(tip, t));
        for (auto& r : reachers) best = std::min(best, Distance(t, r));
    }
    return best;
}

}  // namespace App
