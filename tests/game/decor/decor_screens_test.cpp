// The decor menu, its cells and the decor views, driven frame by frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <snoot/picture.h>
#include <snoot/render.h>
#include <snoot/template.h>
#include <snoot/ui.h>

#include "game/decor/decor_cell.h"
#include "game/decor/decor_menu.h"
#include "game/decor/decor_view_controller.h"
#include "game/save/save_data.h"
#include "game/skins/shop_scene.h"

using Level::DecorItem;
using Level::ItemState;

namespace {

using snoot::GameObject;
using snoot::Ref;
using snoot::UiButton;

// Drives the decor menu, its cells and two views in a simulated scene, moving time forward by hand
// and reading the widgets after each step. Tests open a group, click a cell's button and follow
// the change through the saved records to the cells, the views and the preferences store. Cells
// are created over time, so a test has to run the scene past the last tick before it uses them.
// This interval is handed to the menu and also enters the due times computed here.
constexpr float kInterval = 0.2f;

// The cell template: a background, an icon, a lock, an "unavailable" label and the five buttons.
snoot::CodeTemplate MakeCellTemplate(const snoot::Picture* chose, const snoot::Picture* unChose) {
    // The two pictures are captured as pointers, so they have to outlive every cell built from
    // this template.
    return snoot::CodeTemplate("DecorCell", [chose, unChose](GameObject& root) {
        snoot::Scene& scene = root.GetScene();
        root.AddComponent<snoot::UiRect>();
        auto* bg = root.AddComponent<snoot::UiImage>();
        auto* cell = root.AddComponent<Decor::DecorCell>();
        cell->bgImage = bg;
        cell->choseBg = {chose};
        cell->unChoseBg = {unChose};
        cell->animTime = 0.1f;
        cell->doScale = {1.2f, 1.2f, 1};
        cell->image = scene.CreateObject("Icon", &root)->AddComponent<snoot::UiImage>();
        cell->closeImage = scene.CreateObject("Lock", &root);
        cell->unavailableLabel = scene.CreateObject("Unavailable", &root);
        auto button = [&](const char* name) {
            // The object's name is only a label here; the cell finds its buttons through the
            // fields assigned below.
            GameObject* o = scene.CreateObject(name, &root);
            o->AddComponent<snoot::UiRect>();
            return o->AddComponent<UiButton>();
        };
        cell->buyButton = button("DecorBuyButton");
        cell->buyButtonText =
            scene.CreateObject("Price", &cell->buyButton->GetGameObject())->AddComponent<snoot::UiText>();
        cell->adButton = button("DecorAdButton");
        cell->choseButton = button("DecorChoseButton");
        cell->selectButton = button("DecorSelected");
        cell->inAppButton = button("DecorInApp");
    });
}

// Shared setup for the screen tests. The pictures are left blank because tests compare their
// addresses, not their contents. The chosen and unchosen backgrounds are declared before the
// template, which takes their addresses when it is built.
struct DecorScreensTest : ::testing::Test {
    ShopTests::ShopScene scene;
    snoot::Picture icons[4], sprites[4], chose, unChose, scenePicture;
    Decor::DecorSo wallRed, wallBlue, wallGold, lamp;
    Decor::DecorGroupSo walls, props, empty;
    snoot::CodeTemplate cellTemplate = MakeCellTemplate(&chose, &unChose);
    GameObject* buttons = nullptr;
    GameObject* cells = nullptr;
    Decor::DecorMenu* menu = nullptr;
    Decor::DecorViewController* view = nullptr;
    Decor::DecorViewController* worldView = nullptr;

    void SetUp() override {
        auto item = [&](Decor::DecorSo& so, int i, int id, Decor::BuyType type, int price) {
            so.Icon = {&icons[i]};
            so.DecorSprite = {&sprites[i]};
            so.uniqID = id;
            so.BuyType = type;
            so.Price = price;
        };
        // Ids and prices are kept distinct so that a mix-up shows. Red costs 30 and blue 50, which
        // the coin totals in the purchase tests rely on.
        item(wallRed, 0, 1001, Decor::BuyType::Coins, 30);
        item(wallBlue, 1, 1002, Decor::BuyType::Coins, 50);
        item(wallGold, 2, 1003, Decor::BuyType::Reward, 0);
        item(lamp, 3, 2001, Decor::BuyType::InApp, 0);
        walls.UniqId = 500;
        walls.SoGroup = {{&wallRed}, {&wallBlue}, {&wallGold}};
        props.UniqId = 600;
        // The blue wall sits in two groups. Records are kept per item and group, so it has a
        // separate one in each.
        props.SoGroup = {{&lamp}, {&wallBlue}};
        empty.UniqId = 700;

        snoot::Scene& s = scene.engine.GetScene();
        GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<snoot::Canvas>();
        buttons = s.CreateObject("GroupButtons", canvas);
        GameObject* menuObject = s.CreateObject("DecorMenu", canvas);
        menuObject->SetActive(false);
        cells = s.CreateObject("Cells", menuObject);
        menu = menuObject->AddComponent<Decor::DecorMenu>();
        menu->cellTemplate = &cellTemplate;
        menu->parent = cells;
        menu->buttons = buttons;
        menu->spawnInterval = kInterval;

        GameObject* viewObject = s.CreateObject("WallView", canvas);
        // A view refreshes when it becomes active, so it stays inactive until its group and image
        // are assigned. The world view below is handled in the same way.
        viewObject->SetActive(false);
        auto* image = viewObject->AddComponent<snoot::UiImage>();
        image->sprite = {&scenePicture};
        view = viewObject->AddComponent<Decor::DecorViewController>();
        view->_decorGroupSo = {&walls};
        view->image = image;
        GameObject* worldObject = s.CreateObject("Wallpaper");
        worldObject->SetActive(false);
        auto* sprite = worldObject->AddComponent<snoot::SpriteRenderer>();
        sprite->sprite = {&scenePicture};
        worldView = worldObject->AddComponent<Decor::DecorViewController>();
        // Both views follow the same group, one through a UI image and one through a sprite
        // renderer, so one selection must reach both.
        worldView->_decorGroupSo = {&walls};
        worldView->sprite = sprite;
        viewObject->SetActive(true);
        worldObject->SetActive(true);
        scene.Frame();
    }

    double Now() const { return scene.engine.GetTime().time; }
    std::vector<Decor::DecorCell*> Cells() {
        std::vector<Decor::DecorCell*> out;
        for (auto& c : menu->Cells())
            if (c && !c->IsDestroyRequested()) out.push_back(c->GetComponent<Decor::DecorCell>());
        return out;
    }
    // Opens the group and waits until every cell is there.
    std::vector<Decor::DecorCell*> Open(const Decor::DecorGroupSo& group) {
        menu->OpenMenu(&group);
        // The opening completes one interval after the last cell. For three items that is 0.1 +
        // 0.2 * 4 = 0.9 seconds, and 0.02 more steps over the boundary.
        scene.Run(0.1 + kInterval * (group.SoGroup.size() + 1) + 0.02);
        EXPECT_TRUE(menu->CanOpen());
        return Cells();
    }
    // Tests the whole chain of parents, so a button that is itself active under a hidden object
    // does not count as shown.
    static bool Shown(const Ref<UiButton>& b) { return b && b->GetGameObject().ActiveInHierarchy(); }
    // Joins the names of the shown buttons with spaces, in the fixed order of this list. A cell
    // with none gives an empty string, and two shown at once would give, for instance, "buy ad".
    static std::string Visible(Decor::DecorCell& c) {
        std::string out;
        for (auto [name, b] : {std::pair{"buy", &c.buyButton},
                               {"ad", &c.adButton},
                               {"chose", &c.choseButton},
                               {"select", &c.selectButton},
                               {"inApp", &c.inAppButton}})
            if (Shown(*b)) out += std::string(out.empty() ? "" : " ") + name;
        return out;
    }
    Level::SaveData Stored() {
        std::string error;
        // An absent record is read as an empty object, so reading before the first save gives
        // default data rather than a parse error.
        auto data = Level::SaveDataFromJson(scene.engine.Prefs().GetString("Data", "{}"), &error);
        EXPECT_TRUE(data) << error;
        return data.value_or(Level::SaveData{});
    }
    void SetRecord(int itemId, int groupId, ItemState state) {
        // The lookup creates the record if the pair has none, so the loop below has something to
        // find. The state is then written directly, without going through a selection, its event
        // or its save.
        scene.decor->GetDecorInfo(itemId, groupId);
        for (auto& d : scene.saves->DecorItemsState)
            if (d.ItemId == itemId && d.GroupId == groupId) d.State = state;
    }
};

// With three items the cells are due at 0.3, 0.5 and 0.7 seconds and the menu accepts a new
// opening from 0.9. Each due time is checked from both sides, 0.02 before and 0.001 after.
TEST_F(DecorScreensTest, CellsAppearOneByOneAndFurtherOpeningsWaitForTheLast) {
    double t0 = Now();
    menu->OpenMenu(&walls);
    EXPECT_TRUE(menu->GetGameObject().ActiveSelf());
    EXPECT_FALSE(buttons->ActiveSelf());
    // Cell k appears 0.1 + (k + 1) * interval after the opening.
    for (int k = 0; k < 3; ++k) {
        double due = t0 + 0.1 + (k + 1) * kInterval;
        scene.RunUntil(due - 0.02);
        EXPECT_EQ(Cells().size(), static_cast<size_t>(k)) << "before cell " << k;
        scene.RunUntil(due + 0.001);
        EXPECT_EQ(Cells().size(), static_cast<size_t>(k + 1)) << "at cell " << k;
    }
    EXPECT_FALSE(menu->CanOpen());
    // About 0.701 seconds have passed, so every cell exists but the final interval is still
    // running.
    menu->OpenMenu(&props);  // still completing: ignored
    EXPECT_EQ(menu->OpenGroup(), &walls);
    scene.RunUntil(t0 + 0.1 + 4 * kInterval + 0.001);
    EXPECT_TRUE(menu->CanOpen());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Cells()[k]->Item(), walls.SoGroup[k].asset);

    // A new opening rebuilds the cells for the group passed.
    std::vector<Ref<GameObject>> old(menu->Cells().begin(), menu->Cells().end());
    auto now = Open(props);
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0]->Item(), &lamp);
    // The references turn false once their objects are destroyed, which proves the old cells are
    // really gone and not just left out of the menu's list.
    for (auto& o : old) EXPECT_FALSE(o);
}

// Without items only the first wait and one interval remain, 0.1 + 0.2 = 0.3 seconds.
TEST_F(DecorScreensTest, AGroupWithoutItemsReopensAfterOneInterval) {
    double t0 = Now();
    menu->OpenMenu(&empty);
    scene.RunUntil(t0 + 0.1 + kInterval - 0.02);
    EXPECT_FALSE(menu->CanOpen());
    scene.RunUntil(t0 + 0.1 + kInterval + 0.001);
    EXPECT_TRUE(menu->CanOpen());
    EXPECT_TRUE(Cells().empty());
}

// One moment of closing within the opening of the three walls, with the number of cells that exist
// by then. Printing just the name keeps failure output readable.
struct EarlyClose {
    const char* name;
    double closeAfter;  // seconds after the opening
    size_t cellsLeft;
    friend void PrintTo(const EarlyClose& c, std::ostream* os) { *os << c.name; }
};

class DecorEarlyClose : public DecorScreensTest, public ::testing::WithParamInterface<EarlyClose> {};

TEST_P(DecorEarlyClose, TheNextOpeningStillWorks) {
    double t0 = Now();
    menu->OpenMenu(&walls);
    scene.RunUntil(t0 + GetParam().closeAfter);
    menu->CloseClick();
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    EXPECT_TRUE(buttons->ActiveSelf());
    // Long enough for the remaining cells to have appeared if the creation were still running.
    // Cells made before the close stay until the next opening.
    scene.Run(2.0);  // the creation stopped with the menu
    EXPECT_EQ(Cells().size(), GetParam().cellsLeft);

    auto reopened = Open(props);
    EXPECT_TRUE(menu->GetGameObject().ActiveSelf());
    EXPECT_FALSE(buttons->ActiveSelf());
    ASSERT_EQ(reopened.size(), 2u);
    EXPECT_EQ(reopened[0]->Item(), &lamp);
    EXPECT_EQ(reopened[1]->Item(), &wallBlue);
}

// At 0.05 no cell is due yet. At 0.35 the first one, due at 0.3, exists. At 0.75 all three exist,
// but the opening would complete only at 0.9.
INSTANTIATE_TEST_SUITE_P(Cases, DecorEarlyClose,
                         ::testing::Values(EarlyClose{"DuringTheFirstWait", 0.05, 0},
                                           EarlyClose{"AfterTheFirstCell", 0.35, 1},
                                           EarlyClose{"BeforeTheLastTick", 0.75, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecorScreensTest, HidingThePanelMidOpeningAlsoLeavesTheMenuOpenable) {
    menu->OpenMenu(&walls);
    scene.Run(0.35);
    // The menu is hidden through its parent and CloseClick is never called, so the recovery cannot
    // depend on the close button.
    menu->GetGameObject().GetTransform().Parent()->GetGameObject().SetActive(false);  // the whole canvas
    scene.Run(0.5);
    menu->GetGameObject().GetTransform().Parent()->GetGameObject().SetActive(true);
    // Exactly three cells means that the one left from the interrupted opening was replaced, not
    // added to.
    EXPECT_EQ(Open(walls).size(), 3u);
}

// What a cell shows for each state and way of purchase.
TEST_F(DecorScreensTest, EachStateAndWayOfPurchaseShowsItsButton) {
    // One expected look of a cell. The lock goes with the closed state, the label with a closed
    // in-app item, and the chosen background with the selected state.
    struct Row {
        const char* name;
        Decor::DecorSo* item;
        ItemState state;
        std::string visible;
        bool lock, unavailable, choseBackground;
    };
    Decor::DecorGroupSo group;
    group.UniqId = 800;
    std::vector<Row> rows = {
        {"CloseCoins", &wallRed, ItemState::Close, "buy", true, false, false},
        {"CloseReward", &wallGold, ItemState::Close, "ad", true, false, false},
        {"CloseInApp", &lamp, ItemState::Close, "", true, true, false},
        {"OwnedCoins", &wallBlue, ItemState::Buying, "chose", false, false, false},
        {"OwnedInApp", &lamp, ItemState::Buying, "chose", false, false, false},
        {"ShownReward", &wallGold, ItemState::Selected, "select", false, false, true},
        {"OfferedForAdvert", &wallRed, ItemState::BuyingForAd, "", false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Items recur in the table, the lamp both closed and owned, so a record from an earlier
        // row must not carry over.
        scene.saves->DecorItemsState.clear();
        group.SoGroup = {{r.item}};
        // The record is in place before the opening, so the cell finds its state when it is
        // created.
        SetRecord(r.item->uniqID, group.UniqId, r.state);
        auto shown = Open(group);
        ASSERT_EQ(shown.size(), 1u);
        Decor::DecorCell& c = *shown[0];
        EXPECT_EQ(Visible(c), r.visible);
        EXPECT_EQ(c.closeImage->ActiveSelf(), r.lock);
        EXPECT_EQ(c.unavailableLabel->ActiveSelf(), r.unavailable);
        EXPECT_EQ(c.image->sprite.asset, r.item->Icon.asset);
        EXPECT_EQ(c.bgImage->sprite.asset, r.choseBackground ? &chose : &unChose);
        if (r.visible == "buy") {
            EXPECT_EQ(c.buyButtonText->text, std::to_string(r.item->Price));
        }
    }
}

// Follows one purchase to everything that depends on it. Blue costs 50 of 50 coins and becomes
// selected, red drops to owned, and both cells, both views and the store agree as soon as the
// click returns, with no frame run in between.
TEST_F(DecorScreensTest, BuyingWithEnoughCoinsShowsAndSavesAtOnce) {
    SetRecord(1001, 500, ItemState::Selected);  // the red wall is on show
    scene.saves->CoinsCount = 50;               // exactly the blue wall's price
    view->GetGameObject().SetActive(false);     // a view refreshes when it becomes active
    view->GetGameObject().SetActive(true);
    auto cells = Open(walls);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(view->image->sprite.asset, &sprites[0]);

    EXPECT_TRUE(cells[1]->buyButton->Click());
    EXPECT_EQ(scene.saves->CoinsCount, 0);
    EXPECT_EQ(Visible(*cells[1]), "select");
    EXPECT_EQ(cells[1]->bgImage->sprite.asset, &chose);
    EXPECT_EQ(Visible(*cells[0]), "chose");
    EXPECT_EQ(cells[0]->bgImage->sprite.asset, &unChose);
    EXPECT_EQ(view->image->sprite.asset, &sprites[1]);
    EXPECT_EQ(worldView->sprite->sprite.asset, &sprites[1]);
    EXPECT_EQ(Stored().DecorItemsState, scene.saves->DecorItemsState);  // in the store already
    EXPECT_EQ(Stored().CoinsCount, 0);

    // Choosing the red wall again puts it back on show.
    EXPECT_TRUE(cells[0]->choseButton->Click());
    EXPECT_EQ(Visible(*cells[0]), "select");
    EXPECT_EQ(Visible(*cells[1]), "chose");
    EXPECT_EQ(view->image->sprite.asset, &sprites[0]);
}

// One coin short of the blue wall's 50. The click itself still returns true, so the refusal has to
// be read from coins, records and widgets.
TEST_F(DecorScreensTest, TooFewCoinsChangesNothing) {
    scene.saves->CoinsCount = 49;
    auto cells = Open(walls);
    // Copied after the opening, because showing the cells may itself create closed records.
    auto before = scene.saves->DecorItemsState;
    EXPECT_TRUE(cells[1]->buyButton->Click());
    EXPECT_EQ(scene.saves->CoinsCount, 49);
    EXPECT_EQ(scene.saves->DecorItemsState, before);
    EXPECT_EQ(Visible(*cells[1]), "buy");
    // Getting the fallback back shows that nothing was written under this key.
    EXPECT_EQ(scene.engine.Prefs().GetString("Data", "none"), "none");
    EXPECT_EQ(view->image->sprite.asset, &scenePicture);
}

// The item is granted within the click, without a frame passing, and the coins stay at 5 because
// this way of purchase charges none.
TEST_F(DecorScreensTest, TheAdvertButtonOfARewardItemGrantsItAtOnce) {
    scene.saves->CoinsCount = 5;
    auto cells = Open(walls);
    EXPECT_EQ(Visible(*cells[2]), "ad");
    EXPECT_TRUE(cells[2]->adButton->Click());
    EXPECT_EQ(Visible(*cells[2]), "select");
    EXPECT_EQ(scene.saves->CoinsCount, 5);
    EXPECT_EQ(view->image->sprite.asset, &sprites[2]);
}

// Showing the cells selects nothing, so the views have no decor to apply and leave the picture
// they were set up with.
TEST_F(DecorScreensTest, AGroupWithNothingBoughtKeepsTheScenePicture) {
    Open(walls);
    EXPECT_EQ(view->image->sprite.asset, &scenePicture);
    EXPECT_EQ(view->CurrentDecor(), nullptr);
    EXPECT_EQ(worldView->sprite->sprite.asset, &scenePicture);
}

TEST_F(DecorScreensTest, AViewFollowsTheSelectionFromEachActivationAndOnlyWhileActive) {
    scene.saves->CoinsCount = 100;
    auto cells = Open(walls);
    view->GetGameObject().SetActive(false);
    // The purchase goes through, 30 of 100 coins, and its event is raised while this view is
    // hidden.
    cells[0]->buyButton->Click();
    EXPECT_EQ(view->image->sprite.asset, &scenePicture);  // not listening while hidden
    view->GetGameObject().SetActive(true);
    // The view reads the selection from the records on activation, which makes up for the event it
    // missed.
    EXPECT_EQ(view->image->sprite.asset, &sprites[0]);  // refreshed on activation
    // Activations do not pile up handlers: one per live cell and one per active view.
    EXPECT_EQ(scene.decor->OnCellSelected.Count(), 3u + 2u);
}

TEST_F(DecorScreensTest, DestroyedCellsNoLongerReact) {
    scene.saves->CoinsCount = 100;
    auto first = Open(walls);
    // Holds the cell weakly, so the test can see it destroyed by the next opening.
    Ref<Decor::DecorCell> old(first[0]);
    Open(props);
    EXPECT_FALSE(old);
    // Two cells of the new group and the two views. The three former cells must have removed their
    // handlers, or the count would be 7.
    EXPECT_EQ(scene.decor->OnCellSelected.Count(), 2u + 2u);
    Cells()[1]->buyButton->Click();  // the blue wall, bought in the props group
    // 100 - 50 = 50: the price is taken once, and raising the event with the old cells gone causes
    // no trouble.
    EXPECT_EQ(scene.saves->CoinsCount, 50);
}

}  // namespace
