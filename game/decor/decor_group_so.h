// DecorGroupSo: one group of decorations (a wallpaper, a floor, a prop): its items in shop order and its
// identity in the saved records. A catalogue asset; the game reads it and never writes it. The first item is
// the fallback of DecorShopController::GetItemForId.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <snoot/reflect.h>

#include "game/decor/decor_so.h"

namespace Decor {

struct DecorGroupSo {
    static constexpr std::string_view kAssetKind = "data";
    static constexpr std::string_view kTypeName = "Decor.DecorGroupSo";

    std::vector<snoot::AssetRef<DecorSo>> SoGroup;
    int32_t UniqId = 0;

    // Authoring only: a new UniqId from the catalogue's id source. Nothing calls it while the game runs.
    void GetId();

    static void Describe(snoot::Fields<DecorGroupSo>& f);
};

}  // namespace Decor
