/*
 * Judges whether a level can still be won by comparing the win objects still needed with the
 * slices or monsters left in the play area. FindPlayArea measures that area from the screen
 * fences, and Contains tests objects against it. AssessWin counts afresh from the scene on each
 * call and keeps nothing between calls. It goes by numbers alone and does not ask whether the nose
 * can reach what is left.
 */
#include "game/mechanisms/win_outlook.h"

#include <algorithm>
#include <cmath>

#include <snoot/physics.h>
#include <snoot/scene.h>

#include "game/level/level_info_holder.h"
#include "game/level/level_local_state_controller.h"
#include "game/mechanisms/monster_and_enemy_trigger_controller.h"
#include "game/mechanisms/pizza_trigger.h"
#include "game/mechanisms/screen_edge.h"
#include "game/nose/object_type_info.h"

namespace Level {

namespace {
// A thing this far past a fence or below the fences' foot has left the screen: nothing brings it back.
constexpr float kMargin = 0.5f;

// Destruction may be requested before the object leaves the scene, and such an object must not be
// counted.
bool Gone(const snoot::GameObject& o) {
    return o.IsDestroyRequested();
}

bool KillsMonsters(const ObjectTypeInfo& info) {
    return info.type == ObjectType::KillAll || info.type == ObjectType::MonsterAndEnemyKill;
}
}  // namespace

bool PlayArea::Contains(const snoot::GameObject& object) const {
    // Without fences there is nothing to measure against, so every object is inside.
    if (!bounded) return true;
    snoot::Vec3 p = object.GetTransform().Position();
    // There is no upper limit: a thing above the screen may still fall into it.
    return p.x >= left && p.x <= right && p.y >= bottom;
}

PlayArea FindPlayArea(const snoot::Scene& scene) {
    PlayArea area;
    for (ScreenEdge* edge : scene.FindObjectsOfType<ScreenEdge>(true)) {
        const snoot::GameObject& o = edge->GetGameObject();
        auto* box = o.GetComponent<snoot::BoxCollider>();
        if (!box || Gone(o)) continue;
        snoot::Vec3 scale = o.GetTransform().LossyScale();
        snoot::Vec3 c = o.GetTransform().Position() + box->Center();
        float hw = std::abs(box->Size().x * scale.x) / 2, hh = std::abs(box->Size().y * scale.y) / 2;
        // The first fence sets the area outright, so that its starting values do not take part in
        // min and max.
        if (!area.bounded) {
            area = PlayArea{true, c.x - hw, c.x + hw, c.y - hh};
            continue;
        }
        area.left = std::min(area.left, c.x - hw);
        area.right = std::max(area.right, c.x + hw);
        area.bottom = std::min(area.bottom, c.y - hh);
    }
    // The margin is added once, after all fences: a left fence centred at -5 and 1 wide gives
    // -5.5, then -6.
    if (area.bounded) {
        area.left -= kMargin;
        area.right += kMargin;
        area.bottom -= kMargin;
    }
    return area;
}

WinOutlook AssessWin(const snoot::Scene& scene) {
    WinOutlook out;
    LevelInfoHolder* info = scene.FindFirstObjectOfType<LevelInfoHolder>();
    LevelLocalStateController* state = scene.FindFirstObjectOfType<LevelLocalStateController>();
    // Without a level to judge, the outlook keeps its default values.
    if (!info || !state) return out;
    const bool pizza = info->levelType == LevelTypeEnum::Pizza;
    // A level that asks for 5 with 3 already counted still needs 2. Any type other than Pizza is
    // judged by monsters.
    out.needed = (pizza ? info->PizzaTakeForWin : info->MontersKillForWin) - state->WinObjectsCount();
    if (out.needed <= 0) return out;
    const PlayArea area = FindPlayArea(scene);
    if (pizza) {
        for (PizzaTrigger* slice : scene.FindObjectsOfType<PizzaTrigger>(true)) {
            const snoot::GameObject& o = slice->GetGameObject();
            auto* volume = o.GetComponent<snoot::BoxCollider>();
            // A taken slice has switched its volume off.
            if (!Gone(o) && volume && volume->Enabled() && area.Contains(o)) ++out.left;
        }
    } else {
        for (auto* m : scene.FindObjectsOfType<MonsterAndEnemyTriggerController>(true)) {
            const snoot::GameObject& o = m->GetGameObject();
            // A dead monster stays in the scene for a while but is already in WinObjectsCount, so
            // counting it here would count it twice.
            if (m->heroType == OtherHeroTypes::Monster && !m->IsDead() && !Gone(o) && area.Contains(o))
                ++out.left;
        }
        // A killer that is still switched off (a laser a rod turns on) counts as much as one in play.
        for (ObjectTypeInfo* t : scene.FindObjectsOfType<ObjectTypeInfo>(true)) {
            const snoot::GameObject& o = t->GetGameObject();
            // Fences are left out even if their type kills, since they stay in place and would
            // keep the count above zero.
            if (KillsMonsters(*t) && !Gone(o) && !o.GetComponent<ScreenEdge>() && area.Contains(o))
                ++out.killers;
        }
    }
    // With 2 slices needed and 1 left, the reason reads "2 slices still needed, 1 left on the
    // screen". Killers matter only when enough monsters remain.
    if (out.left < out.needed) {
        out.possible = false;
        out.reason = std::to_string(out.needed) + (pizza ? " slices" : " monsters") + " still needed, " +
                     std::to_string(out.left) + " left on the screen";
    } else if (!pizza && out.killers == 0) {
        out.possible = false;
        out.reason = "nothing left on the screen that kills monsters";
    }
    return out;
}

}  // namespace Level
