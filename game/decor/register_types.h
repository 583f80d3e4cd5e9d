// The decor subsystem's loadable classes, for the game's registration list.
#pragma once

#include <snoot/reflect.h>

namespace Decor {

void RegisterDecorTypes(snoot::TypeRegistry& registry);

}  // namespace Decor
