// WearSkin: dresses a character in a skin so that it keeps it even if it wakes later. A character that wakes
// (its object shown for the first time) starts from its initial skin, so the skin is set as that too. An
// empty name changes nothing (no skin to show).
#pragma once

#include <string>

#include <snoot/skeleton.h>

namespace Skins {

inline void WearSkin(snoot::SkeletonBase* character, const std::string& skinName) {
    if (!character || skinName.empty()) return;
    character->initialSkinName = skinName;
    character->SetSkin(skinName);
}

}  // namespace Skins
