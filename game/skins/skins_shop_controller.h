// SkinsShopController: the skins shop's records. Keeps one saved record (Level::SkinItem in
// SavesController::SkinItems) per offered skin and carries out its transitions: create, buy, select, set.
//
// Records are matched by Id alone; every lookup walks the list from the start and stops at the first match.
// Records are created only by InitializeItem (the shop's cells call it), never removed, and persisted with
// the progress record's next save — nothing here saves. OnSkinSelect is raised once after every selection
// (BuyItem selects too), so the cells can redraw; SetItemState raises nothing. The controller never touches
// the wallet: callers pay first. Scene singleton; it takes the SavesController before its first frame (or at
// its first use, whichever comes first).
//
// With no records at all (a first start before the shop made its cells) there is no first record to fall
// back on: GetSkinForId answers "" (no skin: previews keep theirs) and GetItemState answers Close.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <snoot/event.h>
#include <snoot/reflect.h>

#include "game/core/singleton.h"
#include "game/save/item_state.h"
#include "game/save/save_data.h"
#include "game/skins/skins_so.h"

namespace Level {
class SavesController;
}

namespace Skins {

class SkinsShopController final : public Core::Singleton<SkinsShopController> {
    SNOOT_COMPONENT("Skins.SkinsShopController")
  public:
    snoot::Event<> OnSkinSelect;

    // The state of the skin's record, creating it first (Selected for the default skin, else Close).
    Level::ItemState InitializeItem(const SkinsSO& so);
    // Marks the skin owned, then selects it; an unknown id does nothing (no event).
    void BuyItem(int32_t id);
    // The skin with this id becomes Selected, every other owned one Buying; raises OnSkinSelect once.
    void SelectItem(int32_t id);
    // Overwrites one record's state; raises nothing.
    void SetItemState(int32_t id, Level::ItemState state);
    // The skin name of the record (the first record's when none has the id).
    std::string GetSkinForId(int32_t id);
    // A random skin still Close, or -1 when none is.
    int32_t GetRandomLockSkinId();
    // The state of the record (the first record's when none has the id).
    Level::ItemState GetItemState(int32_t id);

  protected:
    void Start() override;

  private:
    std::vector<Level::SkinItem>& Items();
    Level::SkinItem* Find(int32_t id);

    snoot::Ref<Level::SavesController> _savesController;
};

}  // namespace Skins
