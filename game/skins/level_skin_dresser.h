// LevelSkinDresser: the skin the player bought and chose in the shop is worn by the dog in the levels. Each
// time the level progression has spawned a level, every character of the level whose skeleton data is of the
// dog's kind (`character`) is dressed in the selected skin: the first Selected skin record, or, while none
// is, the catalogue's default skin. A skin its skeleton data does not have leaves that character as it is.
// Subscribed to LevelsController::OnLevelSpawned while active.
#pragma once

#include <string>

#include <snoot/connection.h>
#include <snoot/reflect.h>

#include "game/skins/skins_so_holder.h"

namespace Skins {

class LevelSkinDresser final : public snoot::Component {
    SNOOT_COMPONENT("Skins.LevelSkinDresser")
  public:
    snoot::AssetRef<SkinsSoHolder> soHolder;
    std::string character = "dog";

    // The skin the dog wears now ("" when there is neither a selection nor a default skin).
    std::string WornSkin() const;
    // Dresses every dog under `root` (inactive ones included).
    void Dress(snoot::GameObject& root) const;

    static void Describe(snoot::Fields<LevelSkinDresser>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    snoot::ScopedConnection _link;  // the level spawns, while enabled
    void OnLevelSpawned();
};

}  // namespace Skins
