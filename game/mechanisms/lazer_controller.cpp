/*
 * Connects a rod's ActivateRod event to the ray object: Start subscribes and ActivateRay does the
 * switching.
 */
#include "game/mechanisms/lazer_controller.h"

#include <snoot/delegate.h>
#include "game/mechanisms/rod_trigger_controller.h"

namespace Level {

void LazerController::Start() {
    if (RodTriggerController* rod = platformRodTriggerController.Get())
        _links.push_back(rod->ActivateRod.Subscribe(snoot::Bind<&LazerController::ActivateRay>(this)));
}

void LazerController::ActivateRay() {
    // Nothing here switches the ray off again, so a repeated pull leaves it on.
    if (snoot::GameObject* r = ray.Get()) r->SetActive(true);
}

void LazerController::Describe(snoot::Fields<LazerController>& f) {
    f.Field("platformRodTriggerController", &LazerController::platformRodTriggerController)
        .Field("ray", &LazerController::ray, snoot::Required);
}

}  // namespace Level
