#include "game/mechanisms/own_volume.h"

#include <snoot/game_object.h>
#include <snoot/physics.h>

namespace Level {

bool SwitchOffOwnVolume(snoot::Component& handler) {
    snoot::BoxCollider* volume = handler.GetGameObject().GetComponent<snoot::BoxCollider>();
    if (!volume) return true;
    if (!volume->Enabled()) return false;
    volume->SetEnabled(false);
    return true;
}

}  // namespace Level
