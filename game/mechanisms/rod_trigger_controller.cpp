/*
 * Turns the tip's first touch into a single ActivateRod event, with the rod's own switched-off
 * volume serving as its pulled state.
 */
#include "game/mechanisms/rod_trigger_controller.h"

#include <snoot/physics.h>

#include "game/level/sound_switch.h"
#include "game/mechanisms/own_volume.h"
#include "game/nose/object_type_info.h"

namespace Level {

void RodTriggerController::OnTriggerEnter(snoot::BoxCollider& other) {
    if (!other.GetGameObject().CompareTag(kPlayerTag)) return;
    if (!SwitchOffOwnVolume(*this)) return;
    if (snoot::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->flipY = true;
    if (SoundIsOn())
        if (snoot::AudioSource* source = interactionSound.Get()) source->Play();
    // Raised last, so listeners, RodLinks and RequiredSteps find the volume already off.
    ActivateRod.Raise();
}

void RodTriggerController::Describe(snoot::Fields<RodTriggerController>& f) {
    f.Field("spriteRenderer", &RodTriggerController::spriteRenderer)
        .Field("interactionSound", &RodTriggerController::interactionSound);
}

}  // namespace Level
