// The level mechanisms' loadable classes, registered by the game's start-up list.
#pragma once

#include <snoot/reflect.h>

namespace Level {

void RegisterMechanismTypes(snoot::TypeRegistry& registry);

}  // namespace Level
