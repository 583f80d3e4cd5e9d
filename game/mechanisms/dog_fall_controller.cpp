/*
 * Handles two separate moments of the dog's fate. The rod's event leads to EnableRigit, which
 * starts the fall, while a contact with a deadly object leads to OnTriggerEnter, which ends the
 * level as lost. Neither handler waits for the other, so the dog can also be killed before its rod
 * is pulled.
 */
#include "game/mechanisms/dog_fall_controller.h"

#include <snoot/delegate.h>

#include "game/level/global_sound_manager.h"
#include "game/level/level_local_state_controller.h"
#include "game/mechanisms/rod_trigger_controller.h"
#include "game/nose/nose_move.h"
#include "game/nose/object_type_info.h"

namespace Level {

void DogFallController::Start() {
    if (RodTriggerController* rod = rodTriggerController.Get())
        _links.push_back(rod->ActivateRod.Subscribe(snoot::Bind<&DogFallController::EnableRigit>(this)));
}

// A kinematic body is not moved by gravity or forces, so clearing the flag is what lets the dog
// drop.
void DogFallController::EnableRigit() {
    if (snoot::Rigidbody* body = rigit.Get()) body->SetKinematic(false);
    PlayEffectSound(fallSound);
    if (NoseMove* n = noseMove.Get()) n->ReturnNose(true);
}

void DogFallController::OnTriggerEnter(snoot::BoxCollider& other) {
    InteractType t = ReadInteractType(other.GetGameObject());
    // The type counts only if the object carries one; an untyped object, or one of another type,
    // leaves the volume on for later contacts.
    if (!t.present || t.type != ObjectType::KillAll) return;
    snoot::BoxCollider* volume = GetGameObject().GetComponent<snoot::BoxCollider>();
    // Two fatal contacts in one step both arrive after it; the switched-off volume lets the dog die once.
    if (volume && !volume->Enabled()) return;
    if (volume) volume->SetEnabled(false);
    if (snoot::GameObject* d = dog.Get()) d->SetActive(false);
    if (snoot::GameObject* n = nose.Get()) n->SetActive(false);
    if (snoot::ParticleEffect* p = particle.Get()) p->Play();
    if (LevelLocalStateController* level = LevelLocalStateController::Instance().Get()) level->Lose();
}

void DogFallController::Describe(snoot::Fields<DogFallController>& f) {
    f.Field("noseMove", &DogFallController::noseMove)
        .Field("rigit", &DogFallController::rigit)
        .Field("rodTriggerController", &DogFallController::rodTriggerController)
        .Field("dog", &DogFallController::dog)
        .Field("nose", &DogFallController::nose)
        .Field("particle", &DogFallController::particle)
        .Field("fallSound", &DogFallController::fallSound);
}

}  // namespace Level
