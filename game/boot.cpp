#include "game/boot.h"

#include <snoot/engine_types.h>

namespace Game {

void RegisterTypes(snoot::TypeRegistry& registry) {
    snoot::RegisterEngineTypes(registry);
}

bool StartLevel(int) {
    return false;
}

}  // namespace Game
