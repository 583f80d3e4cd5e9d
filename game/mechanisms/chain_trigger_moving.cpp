/*
 * Turns the arrival of either hook into a slide of this object. Start ties each hook's event to
 * MoveLeft or MoveRight, and both pass their point to MoveTo. A hook that is not set is skipped,
 * so the chain can work with one side only.
 */
#include "game/mechanisms/chain_trigger_moving.h"

#include <snoot/delegate.h>
#include <snoot/engine.h>

#include "game/mechanisms/hook_collision_controller.h"

namespace Level {

void ChainTriggerMoving::Start() {
    if (HookCollisionController* hook = leftHook.Get())
        _links.push_back(hook->OnHockActivate.Subscribe(snoot::Bind<&ChainTriggerMoving::MoveLeft>(this)));
    if (HookCollisionController* hook = rightHook.Get())
        _links.push_back(hook->OnHockActivate.Subscribe(snoot::Bind<&ChainTriggerMoving::MoveRight>(this)));
}

// The point's position is read once, as the slide begins; moving the point later does not redirect
// it.
void ChainTriggerMoving::MoveTo(snoot::GameObject* point) {
    if (!point) return;
    GetEngine()
        .GetTweens()
        .Move(GetTransform(), point->GetTransform().Position(), snoot::Seconds(moveTime), this)
        .SetEase(snoot::Ease::Linear);
}

void ChainTriggerMoving::Describe(snoot::Fields<ChainTriggerMoving>& f) {
    f.Field("leftPoint", &ChainTriggerMoving::leftPoint)
        .Field("rightPoint", &ChainTriggerMoving::rightPoint)
        .Field("leftHook", &ChainTriggerMoving::leftHook)
        .Field("rightHook", &ChainTriggerMoving::rightHook)
        .Field("moveTime", &ChainTriggerMoving::moveTime);
}

}  // namespace Level
