/*
 * Stores a generated id in UniqId, and names the two fields a group's data file must supply.
 */
#include "game/decor/decor_group_so.h"

#include "game/core/uniq_id_generator.h"

namespace Decor {

void DecorGroupSo::GetId() {
    UniqId = Core::UniqIdGenerator().GetUniqId();
}

void DecorGroupSo::Describe(snoot::Fields<DecorGroupSo>& f) {
    f.Field("SoGroup", &DecorGroupSo::SoGroup, snoot::Required)
        .Field("UniqId", &DecorGroupSo::UniqId, snoot::Required);
}

}  // namespace Decor
