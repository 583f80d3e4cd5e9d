/*
 * Hands the registry the decor types, the two catalogue structs as data and the five scene classes
 * as components, so that assets and scenes can name them.
 */
#include "game/decor/register_types.h"

#include "game/decor/decor_cell.h"
#include "game/decor/decor_group_button.h"
#include "game/decor/decor_group_so.h"
#include "game/decor/decor_menu.h"
#include "game/decor/decor_shop_controller.h"
#include "game/decor/decor_so.h"
#include "game/decor/decor_view_controller.h"

namespace Decor {

void RegisterDecorTypes(snoot::TypeRegistry& registry) {
    // A loadable decor class added later needs its own line here.
    registry.RegisterData<DecorSo>();
    registry.RegisterData<DecorGroupSo>();
    registry.RegisterComponent<DecorShopController>();
    registry.RegisterComponent<DecorMenu>();
    registry.RegisterComponent<DecorCell>();
    registry.RegisterComponent<DecorViewController>();
    registry.RegisterComponent<DecorGroupButton>();
}

}  // namespace Decor
