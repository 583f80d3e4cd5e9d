// DecorShopController: the decor shop's records. Keeps one saved record (Level::DecorItem in
// SavesController::DecorItemsState) per (item, group) pair, answers which item a group shows, and carries out
// a purchase or a choice: SetDecorSelectState selects the item in its group, saves the progress record at
// once (it is in the preferences store when the call returns) and raises OnCellSelected.
//
// Lookups walk their list from the start and stop at the first match. A group has no default item: until
// something of it is bought no record of it is Selected and GetActiveDecorSoInGroup answers nullptr. The
// controller never touches the wallet: callers pay first. Scene singleton with its own creation step (it
// takes the SavesController when it is created), so it is registered by its first lookup.
#pragma once

#include <cstdint>
#include <vector>

#include <snoot/event.h>
#include <snoot/reflect.h>

#include "game/core/singleton.h"
#include "game/decor/decor_group_so.h"
#include "game/save/item_state.h"
#include "game/save/save_data.h"

namespace Level {
class SavesController;
}

namespace Decor {

class DecorShopController final : public Core::Singleton<DecorShopController> {
    SNOOT_COMPONENT("Decor.DecorShopController")
  public:
    snoot::Event<> OnCellSelected;

    // The state of the pair's record, appending a Close one when there is none (nothing is saved here).
    Level::ItemState GetDecorInfo(int32_t itemId, int32_t groupId);
    // The item the group shows: the first Selected record of the group, as an item of the group; nullptr when
    // nothing of the group is selected.
    const DecorSo* GetActiveDecorSoInGroup(const DecorGroupSo& decorGroupSo);
    // The group's item with that id, else the group's first item (nullptr for a group without items).
    const DecorSo* GetItemForId(int32_t id, const DecorGroupSo& decorGroupSo) const;
    // The group's Selected records become Buying, then every record of the item (in any group) becomes
    // Selected, raising OnCellSelected once per record so changed; then the progress record is saved.
    void SetDecorSelectState(int32_t itemId, int32_t groupId);

  private:
    void Awake() override;
    std::vector<Level::DecorItem>& Items();

    snoot::Ref<Level::SavesController> _savesController;
};

}  // namespace Decor
