#include "game/nose/stone_collider_controller.h"

#include <snoot/engine.h>

#include "game/core/extensions.h"
#include "game/level/global_sound_manager.h"
#include "game/nose/object_type_info.h"

namespace Level {

void StoneColliderController::Start() {
    _rigid = GetGameObject().GetComponent<snoot::Rigidbody>();
}

void StoneColliderController::OnCollisionEnter(const snoot::Collision& collision) {
    if (!collision.other || !collision.other->CompareTag(kPlayerTag) || !_canImpulse) return;
    _canImpulse = false;
    PlayEffectSound(hitSound);
    snoot::Ref<StoneColliderController> self(this);
    GetEngine().GetTimers().After(
        Core::Extensions::sec(1.5f),
        [self] {
            if (StoneColliderController* stone = self.Get()) stone->_canImpulse = true;
        },
        &GetGameObject());
    // The collision carries the impulse the contact gave the other body (the nose); its negation points away
    // from the nose, so the stone is knocked on in the direction it was bumped.
    if (snoot::Rigidbody* body = _rigid.Get())
        body->AddForce(collision.impulse * -force, snoot::ForceMode::Impulse);
}

void StoneColliderController::Describe(snoot::Fields<StoneColliderController>& f) {
    f.Field("force", &StoneColliderController::force).Field("hitSound", &StoneColliderController::hitSound);
}

}  // namespace Level
