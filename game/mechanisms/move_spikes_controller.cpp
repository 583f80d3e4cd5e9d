/*
 * Start ties MovePlatform to the ActivateRod event of the rod and stores the connection in _links;
 * the event then starts one tween towards movePoint.
 */
#include "game/mechanisms/move_spikes_controller.h"

#include <snoot/delegate.h>
#include <snoot/engine.h>

#include "game/mechanisms/rod_trigger_controller.h"

namespace Level {

void MoveSpikesController::Start() {
    // Spikes with no rod are left without a subscription and do not slide.
    if (RodTriggerController* rod = thisRodTrigger.Get())
        _links.push_back(rod->ActivateRod.Subscribe(snoot::Bind<&MoveSpikesController::MovePlatform>(this)));
}

void MoveSpikesController::MovePlatform() {
    snoot::GameObject* point = movePoint.Get();
    // An empty movePoint makes the pull a no-op for these spikes.
    if (!point) return;
    GetEngine().GetTweens().Move(GetTransform(), point->GetTransform().Position(), snoot::Seconds(moveTime),
                                 this);
}

void MoveSpikesController::Describe(snoot::Fields<MoveSpikesController>& f) {
    f.Field("thisRodTrigger", &MoveSpikesController::thisRodTrigger)
        .Field("movePoint", &MoveSpikesController::movePoint)
        .Field("moveTime", &MoveSpikesController::moveTime);
}

}  // namespace Level
