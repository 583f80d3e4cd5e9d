/*
 * Turns the nose tip's physics contacts into game reactions. Both contact messages go through one
 * tag and type check, then a switch on the object's type picks the mix of retraction, puff, sound
 * and level loss. A protected nose takes a second switch that differs in outcome only for KillAll.
 * The nose, particle effect and audio source are each optional when used, so a missing one drops
 * just its own part of the reaction.
 */
#include "game/nose/nose_interaction_with_objects.h"

#include <snoot/engine.h>
#include <snoot/physics.h>

#include "game/core/extensions.h"
#include "game/level/level_local_state_controller.h"
#include "game/level/sound_switch.h"
#include "game/nose/nose_move.h"

namespace Level {

void NoseInteractionWithObjects::OnTriggerEnter(snoot::BoxCollider& other) {
    Contact(other.GetGameObject());
}

void NoseInteractionWithObjects::OnCollisionEnter(const snoot::Collision& collision) {
    if (collision.other) Contact(*collision.other);
}

void NoseInteractionWithObjects::Contact(const snoot::GameObject& other) {
    InteractType t = ReadInteractType(other);
    if (t.present) StartActionForType(t.type);
}

void NoseInteractionWithObjects::StartActionForType(ObjectType type) {
    // Tested once, on entry: with no nose set the reaction goes on, and a return started further
    // down does not cut short the effects that follow it.
    if (noseMove && noseMove->NoseReturned()) return;
    if (_ignoreInteractions) {
        StartAnyActions(type);
        return;
    }
    switch (type) {
        case ObjectType::ReturnedNose:
            PlayParticle();
            Retract();
            PlaySound(interactSound);
            break;
        case ObjectType::KillAll:
            // Lose raises the end-of-level broadcast, whose nose subscriber starts the last return at once.
            if (LevelLocalStateController* level = LevelLocalStateController::Instance().Get()) level->Lose();
            // Still runs although Lose has already started the return, so the fatal contact is
            // seen and heard.
            PlayParticle();
            PlaySound(dieSound);
            break;
        case ObjectType::MonsterAndEnemyKill:
            DelayedReturn();
            break;
        case ObjectType::NonInteract:
            PlayParticle();
            PlaySound(interactSound);
            break;
    }
}

// Never calls Lose: a KillAll contact retracts the nose here but keeps the die sound.
void NoseInteractionWithObjects::StartAnyActions(ObjectType objectType) {
    switch (objectType) {
        case ObjectType::KillAll:
            Retract();
            PlayParticle();
            PlaySound(dieSound);
            break;
        case ObjectType::ReturnedNose:
            PlayParticle();
            Retract();
            PlaySound(interactSound);
            break;
        case ObjectType::MonsterAndEnemyKill:
            DelayedReturn();
            break;
        case ObjectType::NonInteract:
            PlayParticle();
            PlaySound(interactSound);
            break;
    }
}

void NoseInteractionWithObjects::DelayedReturn() {
    // The tip keeps moving until this fires; it fires even if the nose has started another return meanwhile.
    snoot::Ref<NoseInteractionWithObjects> self(this);
    // Until the 0.05 s pass this contact has not started a return, so a ReturnedNose contact 0.02
    // s later still reacts at once, and this timer fires 0.03 s after that.
    GetEngine().GetTimers().After(
        Core::Extensions::sec(0.05f),
        [self] {
            NoseInteractionWithObjects* tip = self.Get();
            // The weak handle covers a component destroyed before the timer fires.
            if (!tip) return;
            tip->Retract();
            tip->PlayParticle();
            tip->PlaySound(tip->interactSound);
        },
        &GetGameObject());
}

void NoseInteractionWithObjects::Retract() {
    if (NoseMove* nose = noseMove.Get()) nose->ReturnNose(false);
}

void NoseInteractionWithObjects::PlayParticle() {
    if (snoot::ParticleEffect* p = returnParticle.Get()) p->Play();
}

void NoseInteractionWithObjects::PlaySound(const snoot::AssetRef<snoot::AudioClip>& clip) {
    // With sound off the source is left untouched, clip included.
    if (!SoundIsOn()) return;
    if (snoot::AudioSource* source = audioSource.Get()) {
        // All reactions share one source, so the clip must be set before Play.
        source->clip = clip;
        source->Play();
    }
}

void NoseInteractionWithObjects::Describe(snoot::Fields<NoseInteractionWithObjects>& f) {
    f.Field("noseMove", &NoseInteractionWithObjects::noseMove, snoot::Required)
        .Field("returnParticle", &NoseInteractionWithObjects::returnParticle)
        .Field("audioSource", &NoseInteractionWithObjects::audioSource)
        .Field("interactSound", &NoseInteractionWithObjects::interactSound)
        .Field("dieSound", &NoseInteractionWithObjects::dieSound);
}

}  // namespace Level
