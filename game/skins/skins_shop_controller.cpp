/*
 * Looks up and changes skin records directly in the list owned by SavesController, reached through
 * Items. Selection is where changes are announced: BuyItem passes through SelectItem, which raises
 * OnSkinSelect for the cells to read the new states.
 */
#include "game/skins/skins_shop_controller.h"

#include <snoot/engine.h>

#include "game/save/saves_controller.h"

namespace Skins {

using Level::ItemState;
using Level::SkinItem;

void SkinsShopController::Start() {
    _savesController = Level::SavesController::Instance();
}

std::vector<SkinItem>& SkinsShopController::Items() {
    // A cell may ask before this controller's first frame when it starts earlier in the same frame.
    if (!_savesController) _savesController = Level::SavesController::Instance();
    return _savesController->SkinItems;
}

SkinItem* SkinsShopController::Find(int32_t id) {
    for (SkinItem& item : Items())
        if (item.Id == id) return &item;
    return nullptr;
}

ItemState SkinsShopController::InitializeItem(const SkinsSO& so) {
    if (SkinItem* item = Find(so.uniqId)) return item->State;
    Items().emplace_back(so.uniqId, so.itsDefault ? ItemState::Selected : ItemState::Close, so.SkinName);
    // Looks the record up afresh, since growing the vector may move its elements.
    return Find(so.uniqId)->State;
}

void SkinsShopController::BuyItem(int32_t id) {
    SkinItem* item = Find(id);
    if (!item) return;
    item->State = ItemState::Buying;
    SelectItem(id);
}

void SkinsShopController::SelectItem(int32_t id) {
    for (SkinItem& item : Items()) {
        if (item.Id == id)
            item.State = ItemState::Selected;
        else if (item.State != ItemState::Close)
            item.State = ItemState::Buying;
    }
    // Raised after the loop so handlers see finished states: Selected, Close, Buying with the
    // third chosen has become Buying, Close, Selected.
    OnSkinSelect.Raise();
}

void SkinsShopController::SetItemState(int32_t id, ItemState state) {
    if (SkinItem* item = Find(id)) item->State = state;
}

std::string SkinsShopController::GetSkinForId(int32_t id) {
    std::vector<SkinItem>& items = Items();
    // Tested before the fallback below, because front() on an empty vector is undefined.
    if (items.empty()) return "";
    const SkinItem* item = Find(id);
    if (!item) item = &items.front();
    return item->SkinName.value_or("");
}

int32_t SkinsShopController::GetRandomLockSkinId() {
    std::vector<int32_t> locked;
    for (const SkinItem& item : Items())
        if (item.State == ItemState::Close) locked.push_back(item.Id);
    // An empty list has no valid index, so it returns before drawing. With 101 and 103 locked, r =
    // 1 gives 103.
    if (locked.empty()) return -1;
    int r = GetEngine().GetRandom().Range(0, static_cast<int>(locked.size()));
    return locked[static_cast<size_t>(r)];
}

ItemState SkinsShopController::GetItemState(int32_t id) {
    std::vector<SkinItem>& items = Items();
    if (items.empty()) return ItemState::Close;
    const SkinItem* item = Find(id);
    return item ? item->State : items.front().State;
}

}  // namespace Skins
