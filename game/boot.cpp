#include "game/boot.h"

#include <snoot/engine_types.h>

#include "game/core/core_types.h"

namespace Game {

void RegisterTypes(snoot::TypeRegistry& registry) {
    snoot::RegisterEngineTypes(registry);
    Core::RegisterCoreTypes(registry);
}

bool StartLevel(int) { return false; }

int LevelCount() { return 0; }

}  // namespace Game
