// The shipped decor catalogue: at least three groups of three to five items, every way of purchase present,
// pictures for every item, fixed distinct ids.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <snoot/assets.h>
#include <snoot/content.h>
#include <snoot/engine.h>
#include <snoot/engine_types.h>
#include <snoot/picture.h>

#include "game/decor/decor_group_so.h"
#include "game/decor/register_types.h"

namespace {

// Loads the real catalogue files through the content library and checks their data, then checks
// the ids that items and groups draw for themselves. The engine, decor and standard asset kinds
// are registered before the first load. Ids are gathered over the whole list of groups, so a clash
// between two files is caught as well as one inside a file.
const char* const kGroups[] = {"catalogue/decor/backdrop.json", "catalogue/decor/skyline.json",
                               "catalogue/decor/sky.json"};

TEST(DecorCatalogue, GroupsMixTheWaysOfPurchaseAndHaveDistinctIds) {
    snoot::TypeRegistry registry;
    snoot::RegisterEngineTypes(registry);
    Decor::RegisterDecorTypes(registry);
    snoot::ContentLibrary library(std::string(SNOOT_SOURCE_DIR) + "/content", registry);
    snoot::RegisterStandardAssetKinds(library, nullptr);
    std::set<int> groupIds, itemIds;
    size_t items = 0;
    for (const char* file : kGroups) {
        SCOPED_TRACE(file);
        std::string error;
        const auto* group = library.LoadData<Decor::DecorGroupSo>(file, &error);
        // Stops here on a failed load, since the checks below read through the pointer; the
        // loader's message goes into the failure.
        ASSERT_NE(group, nullptr) << error;
        EXPECT_GE(group->SoGroup.size(), 3u);
        EXPECT_LE(group->SoGroup.size(), 5u);
        groupIds.insert(group->UniqId);
        std::set<Decor::BuyType> ways;
        for (auto& so : group->SoGroup) {
            ++items;
            itemIds.insert(so->uniqID);
            ways.insert(so->BuyType);
            EXPECT_GE(so->uniqID, 100);
            // Both references must be set before the pictures behind them are asked whether they
            // are empty.
            ASSERT_TRUE(so->Icon && so->DecorSprite);
            EXPECT_FALSE(so->Icon->IsEmpty());
            EXPECT_FALSE(so->DecorSprite->IsEmpty());
            if (so->BuyType == Decor::BuyType::Coins) {
                EXPECT_GT(so->Price, 0) << so->PurchaseId;
            }
        }
        EXPECT_EQ(ways.size(), 3u) << "Coins, Reward and InApp items in every group";
    }
    EXPECT_EQ(groupIds.size(), std::size(kGroups));
    // The set drops repeats while the counter does not, so one id used twice makes the two numbers
    // differ.
    EXPECT_EQ(itemIds.size(), items);
}

TEST(DecorIdSource, DrawsIdsInTheCatalogueRange) {
    snoot::Engine engine;
    std::set<int> ids;
    for (int i = 0; i < 100; ++i) {
        Decor::DecorSo item;
        Decor::DecorGroupSo group;
        item.GetId();
        group.GetId();
        for (int id : {item.uniqID, group.UniqId}) {
            EXPECT_GE(id, 100);
            EXPECT_LE(id, 999999998);
            ids.insert(id);
        }
    }
    // The loop makes 200 draws, two per round. Asking for more than 190 distinct ids leaves room
    // for a few chance repeats but not for a constant.
    EXPECT_GT(ids.size(), 190u);
}

}  // namespace
