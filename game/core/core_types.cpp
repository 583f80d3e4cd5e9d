/*
 * Hands the two core component classes to the caller's registry; Game::RegisterTypes adds the
 * engine's first.
 */
#include "game/core/core_types.h"

#include "game/core/global_object.h"
#include "game/core/priority_event_example.h"

namespace Core {

void RegisterCoreTypes(snoot::TypeRegistry& registry) {
    registry.RegisterComponent<GlobalObject>();
    registry.RegisterComponent<PriorityEventExample>();
}

}  // namespace Core
