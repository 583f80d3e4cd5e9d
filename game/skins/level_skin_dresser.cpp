/*
 * Puts the player's chosen skin on matching characters each time a level spawns. While enabled it
 * listens to the level progression; a spawn leads to Dress, which asks WornSkin for the name and
 * applies it to each skeleton that passes the checks.
 */
#include "game/skins/level_skin_dresser.h"

#include <snoot/delegate.h>
#include <snoot/skeleton.h>

#include "game/level/levels_controller.h"
#include "game/save/saves_controller.h"
#include "game/skins/wear_skin.h"

namespace Skins {

void LevelSkinDresser::OnEnable() {
    // A scene without a level progression has no level to dress (the lookup has said so in the log).
    if (const auto& levels = Level::LevelsController::Instance())
        _link = levels->OnLevelSpawned.Subscribe(snoot::Bind<&LevelSkinDresser::OnLevelSpawned>(this));
}

void LevelSkinDresser::OnDisable() {
    _link.Disconnect();
}

void LevelSkinDresser::OnLevelSpawned() {
    // There may be no active level, in which case nothing is dressed.
    if (snoot::GameObject* level = Level::LevelsController::Instance()->ActiveLevel()) Dress(*level);
}

std::string LevelSkinDresser::WornSkin() const {
    // A Selected record without a name is passed over, and the search goes on to the next one.
    for (const Level::SkinItem& item : Level::SavesController::Instance()->SkinItems)
        if (item.State == Level::ItemState::Selected && item.SkinName) return *item.SkinName;
    const SkinsSO* fallback = soHolder ? soHolder->DefaultSkin() : nullptr;
    return fallback ? fallback->SkinName : "";
}

void LevelSkinDresser::Dress(snoot::GameObject& root) const {
    std::string skin = WornSkin();
    if (skin.empty()) return;
    for (snoot::SkeletonAnimation* c : root.GetComponentsInChildren<snoot::SkeletonAnimation>(true)) {
        const snoot::SkeletonData* data = c->skeletonData.asset;
        // The character test comes before the skin lookup so that another kind of character with a
        // skin of the same name is not dressed.
        if (data && data->character == character && data->FindSkin(skin)) WearSkin(c, skin);
    }
}

void LevelSkinDresser::Describe(snoot::Fields<LevelSkinDresser>& f) {
    f.Field("soHolder", &LevelSkinDresser::soHolder).Field("character", &LevelSkinDresser::character);
}

}  // namespace Skins
