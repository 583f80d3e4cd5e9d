// DecorSo: one decoration — a catalogue asset read from a data file and never written by the game.
//
// Icon is its picture in a shop cell, DecorSprite the picture a view of its group shows once it is selected,
// BuyType how it is obtained, Price its price in coins (Coins items), uniqID its identity in the saved
// records (100 or more; the ids of different decorations differ). PurchaseId names the item outside the game;
// nothing here uses it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <snoot/picture_fwd.h>
#include <snoot/reflect.h>

#include "game/decor/buy_type.h"

namespace Decor {

struct DecorSo {
    static constexpr std::string_view kAssetKind = "data";
    static constexpr std::string_view kTypeName = "Decor.DecorSo";

    snoot::AssetRef<snoot::Picture> Icon;
    snoot::AssetRef<snoot::Picture> DecorSprite;
    Decor::BuyType BuyType = Decor::BuyType::Coins;
    std::string PurchaseId;
    int32_t Price = 0;
    int32_t uniqID = 0;

    // Authoring only: a new uniqID from the catalogue's id source. Nothing calls it while the game runs.
    void GetId();

    static void Describe(snoot::Fields<DecorSo>& f);
};

}  // namespace Decor
