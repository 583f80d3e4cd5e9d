// The loadable classes of the saves, the level flow and the characters' animation, for the game's registry.
#pragma once

#include <snoot/reflect.h>

namespace Level {

void RegisterLevelTypes(snoot::TypeRegistry& registry);

}  // namespace Level
