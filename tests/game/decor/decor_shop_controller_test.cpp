// The decor shop's records: the pair records, the item a group shows, and selection with its immediate save.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <snoot/prefs_store.h>

#include "game/save/save_data.h"
#include "game/skins/shop_scene.h"

using Level::DecorItem;
using Level::ItemState;

namespace {

// Checks the controller that keeps one record per item and group, picks the item a group shows and
// performs selections. Tests write the live records directly, call the controller, then compare
// the records, the number of events and the copy in the preferences store. A selection first
// demotes the shown record of the given group, then marks the records of the chosen item, and the
// save is done by the time the call returns. The short names keep the state tables narrow.
constexpr auto C = ItemState::Close;
constexpr auto B = ItemState::Buying;
constexpr auto S = ItemState::Selected;

// Only ids are filled in, since records and lookups work by id alone and no pictures or prices are
// needed here.
struct DecorShopTest : ::testing::Test {
    ShopTests::ShopScene scene;
    Decor::DecorSo wall1, wall2, wall3, lamp;
    Decor::DecorGroupSo walls, props;
    int events = 0;

    void SetUp() override {
        wall1.uniqID = 1001;
        wall2.uniqID = 1002;
        wall3.uniqID = 1003;
        lamp.uniqID = 2001;
        walls.UniqId = 500;
        walls.SoGroup = {{&wall1}, {&wall2}, {&wall3}};
        props.UniqId = 600;
        props.SoGroup = {{&lamp}, {&wall2}};  // wall2 is placed in both groups
        scene.Frame();
        scene.decor->OnCellSelected.Subscribe([this] { ++events; });
    }
    // Returns the live list by reference, so tests can arrange states without raising events or
    // saving.
    std::vector<DecorItem>& Items() { return scene.saves->DecorItemsState; }
    DecorItem Item(int itemId, int groupId, ItemState s) {
        DecorItem d(itemId, groupId);
        d.State = s;
        return d;
    }
    // The progress record as the preferences store holds it right now.
    Level::SaveData Stored() {
        std::string error;
        auto data = Level::SaveDataFromJson(scene.engine.Prefs().GetString("Data", ""), &error);
        EXPECT_TRUE(data) << error;
        return data.value_or(Level::SaveData{});
    }
};

// The repeated call finds the first record again, while the same item with group 600 gets its own.
// Three calls leave two records, in order of creation.
TEST_F(DecorShopTest, GetDecorInfoCreatesOneClosedRecordPerPair) {
    EXPECT_EQ(scene.decor->GetDecorInfo(1001, 500), C);
    EXPECT_EQ(scene.decor->GetDecorInfo(1001, 500), C);
    EXPECT_EQ(scene.decor->GetDecorInfo(1001, 600), C);
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(Items()[0], Item(1001, 500, C));
    EXPECT_EQ(Items()[1], Item(1001, 600, C));
    // Writing to the list and asking again shows that the lookup reads the record and does not
    // reset it to closed.
    Items()[0].State = B;
    EXPECT_EQ(scene.decor->GetDecorInfo(1001, 500), B);
    EXPECT_EQ(scene.engine.Prefs().GetString("Data", "none"), "none");  // nothing saved by a lookup
}

// Records (1001, walls), (1002, walls), (2001, props) in the states given; one selection.
struct SelectCase {
    const char* name;
    // States in the order of the three records; the first two belong to group 500, the third to
    // group 600.
    std::vector<ItemState> before;
    int itemId, groupId;
    std::vector<ItemState> after;
    int events;
    friend void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.name; }
};

class DecorTransitions : public DecorShopTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(DecorTransitions, FollowTheTableAndSaveAtOnce) {
    const SelectCase& c = GetParam();
    // Replaces the whole list, so the position of a state in the table is also the position of its
    // record.
    Items() = {Item(1001, 500, c.before[0]), Item(1002, 500, c.before[1]), Item(2001, 600, c.before[2])};
    scene.decor->SetDecorSelectState(c.itemId, c.groupId);
    std::vector<ItemState> states;
    for (auto& d : Items()) states.push_back(d.State);
    EXPECT_EQ(states, c.after);
    EXPECT_EQ(events, c.events);
    // The store holds the new states when the call returns.
    EXPECT_EQ(Stored().DecorItemsState, Items());
}

// For instance, {S, C, S} with 1002 chosen in 500: 1001 drops to B, 1002 becomes S and 2001 in
// group 600 keeps S. Demotion raises no event, so the count is 1 though two records changed.
// Choosing the item already shown leaves the states alike but still raises one event.
INSTANTIATE_TEST_SUITE_P(
    Table, DecorTransitions,
    ::testing::Values(SelectCase{"FirstPurchaseOfAGroup", {C, C, C}, 1002, 500, {C, S, C}, 1},
                      SelectCase{"BoughtWhileAnotherIsShown", {S, C, S}, 1002, 500, {B, S, S}, 1},
                      SelectCase{"OwnedChosenAgain", {S, B, C}, 1002, 500, {B, S, C}, 1},
                      SelectCase{"ShownChosenAgain", {B, S, C}, 1002, 500, {B, S, C}, 1},
                      SelectCase{"OtherGroupUntouched", {C, S, S}, 1001, 500, {S, B, S}, 1},
                      SelectCase{
                          "ItemOfAnotherGroupIsNotDemotedByThisOne", {S, C, B}, 2001, 600, {S, C, S}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecorShopTest, BuyingBWhileAIsShownDemotesAAndSavesOnce) {
    Items() = {Item(1001, 500, S), Item(1002, 500, C), Item(2001, 600, S)};
    scene.decor->SetDecorSelectState(1002, 500);
    EXPECT_EQ(Items()[0].State, B);
    EXPECT_EQ(Items()[1].State, S);
    EXPECT_EQ(Items()[2].State, S);  // another group keeps its item
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Stored().DecorItemsState, Items());
    EXPECT_EQ(scene.decor->GetActiveDecorSoInGroup(walls), &wall2);
}

TEST_F(DecorShopTest, AGroupWithNothingBoughtShowsNothing) {
    scene.decor->GetDecorInfo(1001, 500);
    scene.decor->GetDecorInfo(1002, 500);
    Items().push_back(Item(2001, 600, S));  // a selection in another group does not count
    // Closed records do not count as shown, and null tells the caller that there is nothing to
    // apply.
    EXPECT_EQ(scene.decor->GetActiveDecorSoInGroup(walls), nullptr);
}

// A selected record whose item is missing from the group falls back to the first item, unlike a
// group with no selected record, which gives null. The same fallback serves unknown ids, and an
// empty group has no first item to return.
TEST_F(DecorShopTest, ASelectedItemNoLongerInItsGroupShowsTheFirstItem) {
    Items() = {Item(9999, 500, S)};
    EXPECT_EQ(scene.decor->GetActiveDecorSoInGroup(walls), &wall1);
    EXPECT_EQ(scene.decor->GetItemForId(1003, walls), &wall3);
    EXPECT_EQ(scene.decor->GetItemForId(-1, walls), &wall1);
    Decor::DecorGroupSo empty;
    EXPECT_EQ(scene.decor->GetItemForId(1001, empty), nullptr);
}

// Demotion looks at the group, selection at the item id alone. Choosing 1002 in group 500
// therefore marks both of its records, while 2001 in group 600 is not demoted and that group ends
// up with two selected records.
TEST_F(DecorShopTest, OneAssetInTwoGroupsIsSelectedInBothWithoutDemotingTheOther) {
    Items() = {Item(2001, 600, S), Item(2002, 600, C), Item(1002, 600, B), Item(1002, 500, C)};
    scene.decor->SetDecorSelectState(1002, 500);
    EXPECT_EQ(Items()[0].State, S);  // the other group's shown item stays shown
    EXPECT_EQ(Items()[2].State, S);  // and the shared asset's record there is marked too
    EXPECT_EQ(Items()[3].State, S);
    EXPECT_EQ(events, 2);  // once per record changed
    // The other group still shows its first selected record.
    EXPECT_EQ(scene.decor->GetActiveDecorSoInGroup(props), &lamp);
}

// The demotion does not wait for a match, so the group ends with nothing shown. No event is raised
// because no record was selected, yet the demoted state is saved.
TEST_F(DecorShopTest, AnUnknownItemDemotesTheGroupAndSelectsNothing) {
    Items() = {Item(1001, 500, S)};
    scene.decor->SetDecorSelectState(4242, 500);
    EXPECT_EQ(Items()[0].State, B);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(scene.decor->GetActiveDecorSoInGroup(walls), nullptr);
    EXPECT_EQ(Stored().DecorItemsState, Items());
}

}  // namespace
