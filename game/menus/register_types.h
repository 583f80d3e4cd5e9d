// The menu stack's loadable component classes, for the game's registration list.
#pragma once

#include <snoot/reflect.h>

namespace Menus {

// GUIManager (UIMenu is an abstract base: each concrete menu registers itself with its own subsystem).
void RegisterMenusTypes(snoot::TypeRegistry& registry);

}  // namespace Menus
