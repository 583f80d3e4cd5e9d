#include "game/mechanisms/rope_trigger.h"

#include <snoot/engine.h>
#include <snoot/physics.h>

#include "game/level/global_sound_manager.h"
#include "game/nose/object_type_info.h"

namespace Level {

void RopeTrigger::OnTriggerEnter(snoot::BoxCollider& other) {
    if (!other.GetGameObject().CompareTag(kPlayerTag)) return;
    // A second touch in the same step finds the rope already on its way out: it is cut once.
    if (GetGameObject().IsDestroyRequested()) return;
    snoot::Destroy(&GetGameObject());
    PlayEffectSound(cutSound);
    OnRodDestroy.Raise();
}

}  // namespace Level
