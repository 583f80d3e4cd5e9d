#include "game/mechanisms/lazer_controller.h"

#include "game/mechanisms/bind_alive.h"

#include "game/mechanisms/rod_trigger_controller.h"

namespace Level {

void LazerController::Start() {
    if (RodTriggerController* rod = platformRodTriggerController.Get())
        rod->ActivateRod.Subscribe(BindAlive<&LazerController::ActivateRay>(this));
}

void LazerController::ActivateRay() {
    if (snoot::GameObject* r = ray.Get()) r->SetActive(true);
}

void LazerController::Describe(snoot::Fields<LazerController>& f) {
    f.Field("platformRodTriggerController", &LazerController::platformRodTriggerController)
        .Field("ray", &LazerController::ray, snoot::Required);
}

}  // namespace Level
