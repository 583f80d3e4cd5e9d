/*
 * Turns a bump by the player into a delayed signal: the contact starts a tween, and listeners hear
 * of it only when the tween completes.
 */
#include "game/mechanisms/hook_collision_controller.h"

#include <snoot/engine.h>

#include "game/nose/object_type_info.h"

namespace Level {

void HookCollisionController::OnCollisionEnter(const snoot::Collision& collision) {
    if (!collision.other || !collision.other->CompareTag(kPlayerTag)) return;
    // Without a target there is no tween, and so OnHockActivate is not raised either.
    snoot::GameObject* point = toMovePoint.Get();
    if (!point) return;
    snoot::Ref<HookCollisionController> self(this);
    GetEngine()
        .GetTweens()
        .Move(GetTransform(), point->GetTransform().Position(), snoot::Seconds(moveTime), this)
        .OnComplete([self] {
            // The hook may be gone by the time the tween ends, so it is looked up again.
            if (HookCollisionController* hook = self.Get()) hook->OnHockActivate.Raise();
        });
}

void HookCollisionController::Describe(snoot::Fields<HookCollisionController>& f) {
    f.Field("toMovePoint", &HookCollisionController::toMovePoint)
        .Field("moveTime", &HookCollisionController::moveTime);
}

}  // namespace Level
