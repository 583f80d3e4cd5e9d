/*
 * Finds the default skin in catalogue order, passing over empty entries, and registers the list as
 * required.
 */
#include "game/skins/skins_so_holder.h"

namespace Skins {

const SkinsSO* SkinsSoHolder::DefaultSkin() const {
    for (const auto& so : skinsSo)
        if (so && so->itsDefault) return so.asset;
    return nullptr;
}

void SkinsSoHolder::Describe(snoot::Fields<SkinsSoHolder>& f) {
    f.Field("skinsSo", &SkinsSoHolder::skinsSo, snoot::Required);
}

}  // namespace Skins
