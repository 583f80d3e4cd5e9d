// The skins subsystem's loadable classes, for the game's registration list.
#pragma once

#include <snoot/reflect.h>

namespace Skins {

void RegisterSkinsTypes(snoot::TypeRegistry& registry);

}  // namespace Skins
