// SaveData: the player's whole progress as one plain record, and its stored JSON text.
//
// The text is one JSON object without whitespace, members in the field order below, ItemState as integers and
// an absent SkinName as null. Reading matches members by name, ignores unknown ones and leaves missing ones
// at their defaults; text that is not such a record is refused with the reason (nothing is half-read). Any
// 32-bit number is read as it is (a negative count, an item state a newer game added): what the game cannot
// play with is mended by the saves controller, not thrown away here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/save/item_state.h"

namespace Level {

struct DecorItem {
    int32_t ItemId = 0;
    int32_t GroupId = 0;
    ItemState State = ItemState::Close;

    DecorItem() = default;
    DecorItem(int32_t itemId, int32_t groupId) : ItemId(itemId), GroupId(groupId) {}
    bool operator==(const DecorItem&) const = default;
};

struct SkinItem {
    std::optional<std::string> SkinName;  // absent: written as null
    int32_t Id = 0;
    ItemState State = ItemState::Close;

    SkinItem() = default;
    // The argument order (id, state, name) differs from the field order on purpose: callers rely on it.
    SkinItem(int32_t id, ItemState state, std::optional<std::string> skinName)
        : SkinName(std::move(skinName)), Id(id), State(state) {}
    bool operator==(const SkinItem&) const = default;
};

struct SaveData {
    int32_t CoinsCount = 0;
    int32_t CurrentLevel = 0;
    bool AllLevelsComplete = false;
    std::vector<DecorItem> DecorItemsState;
    std::vector<SkinItem> SkinItems;
    int32_t BonusSkinId = 0;
    int32_t LevelsForSkinUnlock = 0;

    bool operator==(const SaveData&) const = default;
};

// The stored text of a record.
std::string ToJson(const SaveData& data);

// Reads a stored text. On failure returns nullopt and sets *error to one line saying why (with the member
// path, e.g. "SkinItems[2].Id: expected a whole number, got \"x\"").
std::optional<SaveData> SaveDataFromJson(const std::string& text, std::string* error);

}  // namespace Level
