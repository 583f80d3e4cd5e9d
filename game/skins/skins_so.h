// SkinsSO: one skin the shop offers — a catalogue asset read from a data file and never written by the game.
//
// SkinName names a skin of the dog's skeleton data (previews and the level's dog wear it by this name), Price
// is in coins, uniqId is the skin's identity in the saved records (100 or more, so 0 and -1 never name a
// skin), and itsDefault marks the skin the player owns and wears from the start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <snoot/reflect.h>

namespace Skins {

struct SkinsSO {
    static constexpr std::string_view kAssetKind = "data";
    static constexpr std::string_view kTypeName = "Skins.SkinsSO";

    std::string SkinName;
    int32_t Price = 0;
    int32_t uniqId = 0;
    bool itsDefault = false;

    // Authoring only: gives the asset a new uniqId from the catalogue's id source. Nothing calls it while the
    // game runs; the ids the game uses are those written in the catalogue files.
    void GetId();

    static void Describe(snoot::Fields<SkinsSO>& f);
};

}  // namespace Skins
