// The nose's loadable classes, registered by the game's start-up list.
#pragma once

#include <snoot/reflect.h>

namespace Level {

void RegisterNoseTypes(snoot::TypeRegistry& registry);

}  // namespace Level
