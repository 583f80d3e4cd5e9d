// SkinsSoHolder: the skins catalogue — the ordered list of SkinsSO assets the shop offers. Its order is the
// order of the shop's cells. A catalogue asset; the game reads it and never writes it.
#pragma once

#include <string_view>
#include <vector>

#include <snoot/reflect.h>

#include "game/skins/skins_so.h"

namespace Skins {

struct SkinsSoHolder {
    static constexpr std::string_view kAssetKind = "data";
    static constexpr std::string_view kTypeName = "Skins.SkinsSoHolder";

    std::vector<snoot::AssetRef<SkinsSO>> skinsSo;

    // The first skin marked itsDefault, or nullptr when none is.
    const SkinsSO* DefaultSkin() const;

    static void Describe(snoot::Fields<SkinsSoHolder>& f);
};

}  // namespace Skins
