// The skins shop's records: creation, purchase, selection, the bonus marker state and the lookups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/skins/shop_scene.h"

using Level::ItemState;
using ::testing::ElementsAre;

namespace {

// Tests the rules by which skin records are created, bought, selected and looked up, with no menu
// or cells involved. The fixture works straight on the saved records: a test fills them through
// InitializeItem, Seed or plain assignment, calls the shop controller, then compares the states
// and the number of selection events. The state changes are checked by a table whose rows each run
// as a test of their own.
Skins::SkinsSO Skin(std::string name, int id, int price, bool isDefault = false) {
    Skins::SkinsSO so;
    so.SkinName = std::move(name);
    so.uniqId = id;
    so.Price = price;
    so.itsDefault = isDefault;
    return so;
}

// No menu is added here, so the records are still empty after SetUp. The counter subscribes after
// the first Frame and thus counts only the events the test itself causes.
struct SkinsShopTest : ::testing::Test {
    ShopTests::ShopScene scene;
    int events = 0;

    void SetUp() override {
        scene.Frame();
        scene.skins->OnSkinSelect.Subscribe([this] { ++events; });
    }
    std::vector<Level::SkinItem>& Items() { return scene.saves->SkinItems; }
    std::vector<ItemState> States() {
        std::vector<ItemState> out;
        for (auto& item : Items()) out.push_back(item.State);
        return out;
    }
    // Replaces all records directly, without raising an event. Ids count up from 100, so Seed({S,
    // C}) gives 100 Selected and 101 Close.
    void Seed(std::vector<ItemState> states) {
        Items().clear();
        int id = 100;
        for (ItemState s : states) {
            Items().emplace_back(id, s, "skin" + std::to_string(id));
            ++id;
        }
    }
};

TEST_F(SkinsShopTest, FirstCreationSelectsTheDefaultAndLocksTheRest) {
    auto a = Skin("classic", 100, 0, true), b = Skin("royal", 200, 50), c = Skin("pirate", 300, 80);
    EXPECT_EQ(scene.skins->InitializeItem(a), ItemState::Selected);
    EXPECT_EQ(scene.skins->InitializeItem(b), ItemState::Close);
    EXPECT_EQ(scene.skins->InitializeItem(c), ItemState::Close);
    ASSERT_EQ(Items().size(), 3u);
    EXPECT_EQ(Items()[1], Level::SkinItem(200, ItemState::Close, "royal"));

    // A second creation answers the stored record and adds nothing, even when the asset has changed since.
    Items()[1].State = ItemState::Buying;
    b.itsDefault = true;
    b.SkinName = "renamed";
    EXPECT_EQ(scene.skins->InitializeItem(b), ItemState::Buying);
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_EQ(Items()[1].SkinName, "royal");
    // Creating records raises no selection event, not even for the default that starts as
    // Selected.
    EXPECT_EQ(events, 0);
}

enum class Act { Buy, Select, Set };

struct TransitionCase {
    // Also becomes the test's name suffix, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    std::vector<ItemState> before;  // records with ids 100, 101, 102 …
    Act act;
    int id;
    std::vector<ItemState> after;
    int events;
    friend void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }
};

class SkinTransitions : public SkinsShopTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(SkinTransitions, FollowTheTable) {
    const TransitionCase& c = GetParam();
    Seed(c.before);
    switch (c.act) {
        case Act::Buy:
            scene.skins->BuyItem(c.id);
            break;
        case Act::Select:
            scene.skins->SelectItem(c.id);
            break;
        // Set has one fixed target state, so the table needs no column for it.
        case Act::Set:
            scene.skins->SetItemState(c.id, ItemState::BuyingForAd);
            break;
    }
    EXPECT_EQ(States(), c.after);
    EXPECT_EQ(events, c.events);
}

// Short names for the table, where position gives the id: {S, A, B} means 100 Selected, 101
// BuyingForAd, 102 Buying.
constexpr auto C = ItemState::Close;
constexpr auto B = ItemState::Buying;
constexpr auto S = ItemState::Selected;
constexpr auto A = ItemState::BuyingForAd;

// The rows share one rule: a selection marks its target, turns other Selected and BuyingForAd
// records into Buying, and leaves Close ones locked. An unknown id differs by act: Buy changes
// nothing and stays silent, while Select still demotes the others and raises its event.
INSTANTIATE_TEST_SUITE_P(
    Table, SkinTransitions,
    ::testing::Values(
        TransitionCase{"BuyCloseWhileAnotherIsSelected", {S, C, C}, Act::Buy, 101, {B, S, C}, 1},
        TransitionCase{"UseAnOwnedSkin", {S, B, C}, Act::Select, 101, {B, S, C}, 1},
        TransitionCase{
            "OfferedForAdvertBecomesOwnedOnAnotherSelection", {S, A, B}, Act::Select, 102, {B, B, S}, 1},
        TransitionCase{
            "OfferedForAdvertBecomesOwnedOnAnotherPurchase", {S, A, C}, Act::Buy, 102, {B, B, S}, 1},
        TransitionCase{"SelectingAnAlreadySelectedSkinKeepsIt", {S, B, C}, Act::Select, 100, {S, B, C}, 1},
        TransitionCase{"CloseStaysCloseOnAnotherSelection", {S, C, B}, Act::Select, 102, {B, C, S}, 1},
        TransitionCase{"SelectEvenAClosedSkin", {S, C}, Act::Select, 101, {B, S}, 1},
        TransitionCase{"BonusWindowClosedOffersForAdvertWithoutEvent", {S, C}, Act::Set, 101, {S, A}, 0},
        TransitionCase{"BuyUnknownIdDoesNothing", {S, B}, Act::Buy, 999, {S, B}, 0},
        TransitionCase{"SelectUnknownIdLeavesNoneSelected", {S, B, A, C}, Act::Select, 999, {B, B, B, C}, 1},
        TransitionCase{"SetUnknownIdDoesNothing", {S, C}, Act::Set, 999, {S, C}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinsShopTest, TwoDefaultsStartSelectedAndTheFirstSelectionLeavesOne) {
    scene.skins->InitializeItem(Skin("a", 100, 0, true));
    scene.skins->InitializeItem(Skin("b", 101, 0, true));
    scene.skins->InitializeItem(Skin("c", 102, 10));
    // Creation looks at the asset's own default flag and not at the other records, so two can be
    // Selected until the first selection.
    EXPECT_EQ(States(), (std::vector{S, S, C}));
    scene.skins->SelectItem(101);
    EXPECT_EQ(States(), (std::vector{B, S, C}));
}

TEST_F(SkinsShopTest, RandomLockedSkinIsOnlyEverAClosedOne) {
    Seed({S, C, B, C, A, C});
    std::set<int> drawn;
    // With three closed skins, 300 draws make it practically certain that each turns up if the
    // draw is even.
    for (int i = 0; i < 300; ++i) drawn.insert(scene.skins->GetRandomLockSkinId());
    EXPECT_EQ(drawn, (std::set<int>{101, 103, 105}));  // every Close skin, and nothing else

    Seed({S, B, A});
    // Owned, used and advert skins don't count as locked, so nothing is left to draw and the
    // answer is -1.
    EXPECT_EQ(scene.skins->GetRandomLockSkinId(), -1);
}

TEST_F(SkinsShopTest, LookupsFallBackToTheFirstRecord) {
    Items() = {Level::SkinItem(100, B, "first"), Level::SkinItem(101, S, "second")};
    // No record has the id -1, so both lookups answer from record 100: its state Buying and its
    // name "first".
    EXPECT_EQ(scene.skins->GetItemState(-1), B);
    EXPECT_EQ(scene.skins->GetSkinForId(-1), "first");
    EXPECT_EQ(scene.skins->GetItemState(101), S);
    EXPECT_EQ(scene.skins->GetSkinForId(101), "second");

    // A record without a name answers no skin.
    Items()[1].SkinName.reset();
    EXPECT_EQ(scene.skins->GetSkinForId(101), "");
}

TEST_F(SkinsShopTest, WithNoRecordsAtAllNothingIsOwnedAndNoSkinIsNamed) {
    ASSERT_TRUE(Items().empty());
    // With no first record to fall back on, the state reads as Close and the name as empty.
    EXPECT_EQ(scene.skins->GetItemState(-1), C);
    EXPECT_EQ(scene.skins->GetSkinForId(0), "");
    EXPECT_EQ(scene.skins->GetRandomLockSkinId(), -1);
}

TEST_F(SkinsShopTest, LookupsStopAtTheFirstMatch) {
    Items() = {Level::SkinItem(100, S, "a"), Level::SkinItem(101, C, "b"), Level::SkinItem(101, C, "b2")};
    // Two records share id 101. Only the earlier one changes, giving {S, A, C}, and the name
    // lookup finds that same record.
    scene.skins->SetItemState(101, A);
    EXPECT_EQ(States(), (std::vector{S, A, C}));
    EXPECT_EQ(scene.skins->GetSkinForId(101), "b");
}

}  // namespace
