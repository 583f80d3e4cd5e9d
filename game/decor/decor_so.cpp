/*
 * Stores a generated id in uniqID and lists the fields of a decoration's data file; PurchaseId and
 * Price are not marked required, and a shop cell reads Price for Coins items alone.
 */
#include "game/decor/decor_so.h"

#include "game/core/uniq_id_generator.h"

namespace Decor {

void DecorSo::GetId() {
    uniqID = Core::UniqIdGenerator().GetUniqId();
}

void DecorSo::Describe(snoot::Fields<DecorSo>& f) {
    f.Field("Icon", &DecorSo::Icon, snoot::Required)
        .Field("DecorSprite", &DecorSo::DecorSprite, snoot::Required)
        .Field("BuyType", &DecorSo::BuyType, snoot::Required)
        .Field("PurchaseId", &DecorSo::PurchaseId)
        .Field("Price", &DecorSo::Price)
        .Field("uniqID", &DecorSo::uniqID, snoot::Required);
}

}  // namespace Decor
