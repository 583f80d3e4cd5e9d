/*
 * Registers a skin's data fields, requiring all but itsDefault, which starts as false, and can
 * replace the asset's id on request.
 */
#include "game/skins/skins_so.h"

#include "game/core/uniq_id_generator.h"

namespace Skins {

void SkinsSO::GetId() {
    uniqId = Core::UniqIdGenerator().GetUniqId();
}

void SkinsSO::Describe(snoot::Fields<SkinsSO>& f) {
    f.Field("SkinName", &SkinsSO::SkinName, snoot::Required)
        .Field("Price", &SkinsSO::Price, snoot::Required)
        .Field("uniqId", &SkinsSO::uniqId, snoot::Required)
        .Field("itsDefault", &SkinsSO::itsDefault);
}

}  // namespace Skins
