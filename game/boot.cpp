#include "game/boot.h"

#include <snoot/engine_types.h>

#include "game/core/core_types.h"
#include "game/level/register_types.h"
#include "game/mechanisms/register_types.h"
#include "game/nose/register_types.h"

namespace Game {

void RegisterTypes(snoot::TypeRegistry& registry) {
    snoot::RegisterEngineTypes(registry);
    Core::RegisterCoreTypes(registry);
    Level::RegisterLevelTypes(registry);
    Level::RegisterNoseTypes(registry);
    Level::RegisterMechanismTypes(registry);
}

bool StartLevel(int) { return false; }

int LevelCount() { return 0; }

}  // namespace Game
