#include "game/core/global_object.h"

#include <snoot/engine.h>
#include <snoot/game_object.h>

namespace Core {

void GlobalObject::Awake() {
    if (instance) {
        // The copy that a newly loaded scene brings goes away with everything under it; the singletons under
        // it find the kept instances registered and stay silent until then.
        snoot::Destroy(&GetGameObject());
        return;
    }
    instance = this;
    GetGameObject().KeepAliveAcrossLoads();
}

}  // namespace Core
