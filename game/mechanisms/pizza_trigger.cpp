/*
 * Turns the nose tip's first contact with a slice into one counted win object, then leaves the
 * hiding and delayed removal to HideAndRemoveLater.
 */
#include "game/mechanisms/pizza_trigger.h"

#include <snoot/engine.h>
#include <snoot/physics.h>

#include "game/core/extensions.h"
#include "game/level/level_local_state_controller.h"
#include "game/level/sound_switch.h"
#include "game/mechanisms/own_volume.h"
#include "game/nose/object_type_info.h"

namespace Level {

void PizzaTrigger::OnTriggerEnter(snoot::BoxCollider& other) {
    if (!other.GetGameObject().CompareTag(kPlayerTag)) return;
    // Comes after the tag check, so a contact with something else does not use up the slice, and
    // before AddWinObject, so two contacts in one step count once.
    if (!SwitchOffOwnVolume(*this)) return;
    if (SoundIsOn())
        if (snoot::AudioSource* s = audioSource.Get()) s->Play();
    if (LevelLocalStateController* level = LevelLocalStateController::Instance().Get()) level->AddWinObject();
    if (snoot::ParticleEffect* p = takeParticle.Get()) p->Play();
    HideAndRemoveLater(*this, texture.Get());
}

void PizzaTrigger::Describe(snoot::Fields<PizzaTrigger>& f) {
    f.Field("takeParticle", &PizzaTrigger::takeParticle)
        .Field("texture", &PizzaTrigger::texture)
        .Field("audioSource", &PizzaTrigger::audioSource);
}

}  // namespace Level
