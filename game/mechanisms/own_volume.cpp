/*
 * Shared helpers for handlers that react once and then vanish: the first decides whether a contact
 * counts, the second hides the picture and delays the destruction.
 */
#include "game/mechanisms/own_volume.h"

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/physics.h>

#include "game/core/duration.h"

namespace Level {

bool SwitchOffOwnVolume(snoot::Component& handler) {
    snoot::BoxCollider* volume = handler.GetGameObject().GetComponent<snoot::BoxCollider>();
    if (!volume) return true;
    if (!volume->Enabled()) return false;
    volume->SetEnabled(false);
    return true;
}

void HideAndRemoveLater(snoot::Component& handler, snoot::GameObject* picture) {
    if (picture) picture->SetActive(false);
    snoot::GameObject& object = handler.GetGameObject();
    snoot::Ref<snoot::GameObject> self(&object);
    handler.GetEngine().GetTimers().After(
        Core::Extensions::sec(1.5f),
        [self] {
            // Something else may have destroyed the object within the 1.5 seconds, so the Ref is
            // tested first.
            if (self) snoot::Destroy(self.Get());
        },
        &object);
}

}  // namespace Level
