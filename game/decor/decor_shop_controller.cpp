/*
 * Works directly on the saved list: Items returns a reference into SavesController, so a changed
 * state needs no copying back. Cells read it through GetDecorInfo and views through
 * GetActiveDecorSoInGroup. SetDecorSelectState changes the states, and its event makes both read
 * again.
 */
#include "game/decor/decor_shop_controller.h"

#include "game/save/saves_controller.h"

namespace Decor {

using Level::DecorItem;
using Level::ItemState;

void DecorShopController::Awake() {
    _savesController = Level::SavesController::Instance();
}

std::vector<DecorItem>& DecorShopController::Items() {
    if (!_savesController) _savesController = Level::SavesController::Instance();
    return _savesController->DecorItemsState;
}

ItemState DecorShopController::GetDecorInfo(int32_t itemId, int32_t groupId) {
    for (const DecorItem& item : Items())
        if (item.ItemId == itemId && item.GroupId == groupId) return item.State;
    Items().emplace_back(itemId, groupId);
    return ItemState::Close;
}

const DecorSo* DecorShopController::GetActiveDecorSoInGroup(const DecorGroupSo& decorGroupSo) {
    for (const DecorItem& item : Items())
        if (item.GroupId == decorGroupSo.UniqId && item.State == ItemState::Selected)
            return GetItemForId(item.ItemId, decorGroupSo);
    return nullptr;
}

// A saved record may name an item its group does not hold: id 105 in a group of 101 and 102 gives
// 101.
const DecorSo* DecorShopController::GetItemForId(int32_t id, const DecorGroupSo& decorGroupSo) const {
    for (const auto& so : decorGroupSo.SoGroup)
        if (so && so->uniqID == id) return so.asset;
    return decorGroupSo.SoGroup.empty() ? nullptr : decorGroupSo.SoGroup.front().asset;
}

void DecorShopController::SetDecorSelectState(int32_t itemId, int32_t groupId) {
    // Demoting comes first, so the group's previous choice is already Buying when a subscriber
    // redraws; done after the selection, it would demote the new choice too.
    for (DecorItem& item : Items())
        if (item.GroupId == groupId && item.State == ItemState::Selected) item.State = ItemState::Buying;
    // The walk compares the item only: one decoration placed in two groups is selected in both. Subscribers
    // may append records while they redraw, so the walk goes by index.
    std::vector<DecorItem>& items = Items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].ItemId != itemId) continue;
        items[i].State = ItemState::Selected;
        OnCellSelected.Raise();
    }
    // Runs after the loop, so records appended during the redraws are saved as well.
    _savesController->OnValueChange();
}

}  // namespace Decor
