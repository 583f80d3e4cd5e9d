/*
 * Frees a bomb's body to fall and sets off its blast on contact. EnableRigid runs from the rope's
 * event or straight from Start; OnTriggerEnter then decides which contacts count and passes them
 * to Explode, which switches the bomb's parts over and holds the body still again.
 */
#include "game/mechanisms/bomb_trigger_controller.h"

#include <snoot/delegate.h>
#include "game/level/sound_switch.h"
#include "game/mechanisms/rope_trigger.h"
#include "game/mechanisms/screen_edge.h"
#include "game/nose/object_type_info.h"

namespace Level {

void BombTriggerController::Start() {
    if (RopeTrigger* rope = ropeTrigger.Get())
        _links.push_back(
            rope->OnRodDestroy.Subscribe(snoot::Bind<&BombTriggerController::EnableRigid>(this)));
    // Independent of the rope: a bomb with this flag falls at once, even when a rope is set.
    if (canMoveForStart) EnableRigid();
}

void BombTriggerController::EnableRigid() {
    if (auto* body = GetGameObject().GetComponent<snoot::Rigidbody>()) body->SetKinematic(false);
}

void BombTriggerController::OnTriggerEnter(snoot::BoxCollider& other) {
    const snoot::GameObject& o = other.GetGameObject();
    // Tested before the tags, since an edge that carries the interact tag would otherwise set the
    // bomb off.
    if (o.GetComponent<ScreenEdge>()) return;
    // The flag limits the player's tag alone; the interact tag counts whatever its value.
    if ((o.CompareTag(kPlayerTag) && canExpToNoseInteract) || o.CompareTag(kInteractTag)) Explode();
}

void BombTriggerController::Explode() {
    // Counts each blast, as nothing here bars a second one.
    ++_explosions;
    if (SoundIsOn())
        if (snoot::AudioSource* s = expSound.Get()) s->Play();
    if (snoot::GameObject* b = bomb.Get()) b->SetActive(false);
    if (snoot::GameObject* blast = expTrigger.Get()) blast->SetActive(true);
    if (snoot::ParticleEffect* p = expParticle.Get()) p->Play();
    if (auto* body = GetGameObject().GetComponent<snoot::Rigidbody>()) body->SetKinematic(true);
}

void BombTriggerController::Describe(snoot::Fields<BombTriggerController>& f) {
    f.Field("expTrigger", &BombTriggerController::expTrigger, snoot::Required)
        .Field("bomb", &BombTriggerController::bomb, snoot::Required)
        .Field("expParticle", &BombTriggerController::expParticle)
        .Field("expSound", &BombTriggerController::expSound)
        .Field("ropeTrigger", &BombTriggerController::ropeTrigger)
        .Field("canExpToNoseInteract", &BombTriggerController::canExpToNoseInteract)
        .Field("canMoveForStart", &BombTriggerController::canMoveForStart);
}

}  // namespace Level
