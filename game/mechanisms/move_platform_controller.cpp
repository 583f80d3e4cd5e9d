/*
 * Start ties OpenPlatform to the rod's ActivateRod event and keeps the connection in _links, so
 * the pull itself is what starts the tween.
 */
#include "game/mechanisms/move_platform_controller.h"

#include <snoot/delegate.h>
#include <snoot/engine.h>

#include "game/mechanisms/rod_trigger_controller.h"

namespace Level {

void MovePlatformController::Start() {
    // Without a rod nothing is subscribed, and the platform stays where the scene put it.
    if (RodTriggerController* rod = platformRodTriggerController.Get())
        _links.push_back(
            rod->ActivateRod.Subscribe(snoot::Bind<&MovePlatformController::OpenPlatform>(this)));
}

void MovePlatformController::OpenPlatform() {
    snoot::GameObject* point = pointToGo.Get();
    // With no point to go to, the pull is ignored.
    if (!point) return;
    GetEngine().GetTweens().Move(GetTransform(), point->GetTransform().Position(), snoot::Seconds(timeToGo),
                                 this);
}

void MovePlatformController::Describe(snoot::Fields<MovePlatformController>& f) {
    f.Field("pointToGo", &MovePlatformController::pointToGo)
        .Field("timeToGo", &MovePlatformController::timeToGo)
        .Field("platformRodTriggerController", &MovePlatformController::platformRodTriggerController);
}

}  // namespace Level
