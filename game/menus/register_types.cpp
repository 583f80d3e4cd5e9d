/*
 * Adds the manager to the registry so that scenes can contain it.
 */
#include "game/menus/register_types.h"

#include "game/menus/gui_manager.h"

namespace Menus {

void RegisterMenusTypes(snoot::TypeRegistry& registry) {
    registry.RegisterComponent<GUIManager>();
}

}  // namespace Menus
