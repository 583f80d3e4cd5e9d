/*
 * Hands this subsystem's loadable classes to the type registry, data through RegisterData and
 * components through RegisterComponent.
 */
#include "game/skins/register_types.h"

#include "game/skins/level_skin_dresser.h"
#include "game/skins/reward_window.h"
#include "game/skins/skin_progress_bar.h"
#include "game/skins/skins_cell_controller.h"
#include "game/skins/skins_menu.h"
#include "game/skins/skins_shop_controller.h"
#include "game/skins/skins_so.h"
#include "game/skins/skins_so_holder.h"

namespace Skins {

void RegisterSkinsTypes(snoot::TypeRegistry& registry) {
    // These two are data that components refer to, as LevelSkinDresser does through its soHolder,
    // so they take the data route.
    registry.RegisterData<SkinsSO>();
    registry.RegisterData<SkinsSoHolder>();
    registry.RegisterComponent<SkinsShopController>();
    registry.RegisterComponent<SkinsMenu>();
    registry.RegisterComponent<SkinsCellController>();
    registry.RegisterComponent<SkinProgressBar>();
    registry.RegisterComponent<RewardWindow>();
    registry.RegisterComponent<LevelSkinDresser>();
}

}  // namespace Skins
