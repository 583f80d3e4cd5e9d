// The core toolkit's loadable component classes, for the game's registration list.
#pragma once

#include <snoot/reflect.h>

namespace Core {

// GlobalObject and PriorityEventExample (they have no fields to register).
void RegisterCoreTypes(snoot::TypeRegistry& registry);

}  // namespace Core
