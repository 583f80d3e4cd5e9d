#include "game/mechanisms/destroy_trigger.h"

#include <snoot/engine.h>
#include <snoot/physics.h>

#include "game/level/global_sound_manager.h"
#include "game/nose/object_type_info.h"

namespace Level {

void DestroyTrigger::OnTriggerEnter(snoot::BoxCollider& other) {
    Contact(other.GetGameObject());
}

void DestroyTrigger::OnCollisionEnter(const snoot::Collision& collision) {
    if (collision.other) Contact(*collision.other);
}

void DestroyTrigger::Contact(const snoot::GameObject& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    // A box touched twice in one step (trigger and collision) breaks once: the second finds it on its way
    // out.
    if (GetGameObject().IsDestroyRequested()) return;
    if (GlobalSoundManager* sound = GlobalSoundManager::Instance().Get())
        sound->PlayDestroyBoxSound(destroySound);
    snoot::Destroy(&GetGameObject());
}

void DestroyTrigger::Describe(snoot::Fields<DestroyTrigger>& f) {
    f.Field("destroySound", &DestroyTrigger::destroySound);
}

}  // namespace Level
