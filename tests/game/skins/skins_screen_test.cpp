// The skins shop window: its cells, their buttons and labels, purchases through the wallet, and the preview.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <snoot/picture.h>
#include <snoot/skeleton.h>
#include <snoot/template.h>
#include <snoot/ui.h>

#include "game/save/save_data.h"
#include "game/skins/shop_scene.h"
#include "game/skins/skins_cell_controller.h"
#include "game/skins/skins_menu.h"

using Level::ItemState;

namespace {

using snoot::GameObject;
using snoot::Ref;
using snoot::UiButton;

// Fixture for the skins window: three catalogue skins, a cell template built in code and a menu
// that turns the two into cells. The skin data, pictures and template are fixture members that the
// scene refers to by address, so tests can compare those addresses. Tests read the window through
// Looks(), one string per cell.
struct SkinsScreenTest : ::testing::Test {
    ShopTests::ShopScene scene;
    snoot::SkeletonData dog;
    snoot::Picture closeSprite, openSprite, selectSprite;
    Skins::SkinsSO classic, royal, pirate;
    Skins::SkinsSoHolder holder;
    // The lambda builds one cell under the root it is given. It captures the fixture, so every
    // cell shares the same skeleton data and the same three pictures.
    snoot::CodeTemplate cellTemplate{
        "SkinCell", [this](GameObject& root) {
            snoot::Scene& s = root.GetScene();
            auto* cell = root.AddComponent<Skins::SkinsCellController>();
            auto button = [&](const char* name) {
                GameObject* o = s.CreateObject(name, &root);
                o->AddComponent<snoot::UiImage>();
                return o->AddComponent<UiButton>();
            };
            cell->button = button("SkinCellButton");
            cell->adButton = button("SkinCellAdButton");
            // The label hangs under the main button's object, so it belongs to that button and not
            // to the advert button beside it.
            cell->text =
                s.CreateObject("Label", &cell->button->GetGameObject())->AddComponent<snoot::UiText>();
            auto* preview = s.CreateObject("Preview", &root)->AddComponent<snoot::SkeletonGraphic>();
            preview->skeletonData = {&dog};
            cell->skin = preview;
            // The three pictures stay blank, because only their addresses matter: Look() tells the
            // cell's state by which one the button's image points at.
            cell->closeSprite = {&closeSprite};
            cell->openSprite = {&openSprite};
            cell->selectSprite = {&selectSprite};
        }};
    GameObject* panel = nullptr;
    Skins::SkinsMenu* menu = nullptr;

    // No frame is run here, unlike in a fixture that starts ready. Each test can first put its own
    // records and coins into the saves or hide the panel, and its first Frame() then makes the
    // cells from that state.
    void SetUp() override {
        dog.character = "dog";
        dog.animations = {"idle"};
        // The skeleton needs a palette for each catalogue skin name, since the tests read the worn
        // skin back by that name.
        for (const char* name : {"default", "classic", "royal", "pirate"}) {
            snoot::SkinPalette palette;
            palette.name = name;
            dog.skins.push_back(palette);
        }
        auto skin = [](Skins::SkinsSO& so, const char* name, int id, int price, bool isDefault) {
            so.SkinName = name;
            so.uniqId = id;
            so.Price = price;
            so.itsDefault = isDefault;
        };
        skin(classic, "classic", 100, 0, true);
        skin(royal, "royal", 200, 50, false);
        skin(pirate, "pirate", 300, 80, false);
        // This order is the cell order the tests index by: 0 is classic (free, default), 1 is
        // royal (50 coins), 2 is pirate (80 coins).
        holder.skinsSo = {{&classic}, {&royal}, {&pirate}};

        snoot::Scene& s = scene.engine.GetScene();
        panel = s.CreateObject("ShopPanel");
        GameObject* grid = s.CreateObject("Cells", panel);
        // The menu sits outside the panel, so its cells (and the records) exist before the shop is shown.
        menu = scene.controllers->AddComponent<Skins::SkinsMenu>();
        menu->cellTemplate = &cellTemplate;
        menu->soHolder = {&holder};
        menu->parent = grid;
    }

    // Gathers the controllers afresh from the menu's cells on each call. A frame must have run
    // before a result is indexed.
    std::vector<Skins::SkinsCellController*> Cells() {
        std::vector<Skins::SkinsCellController*> out;
        for (auto& c : menu->Cells()) out.push_back(c->GetComponent<Skins::SkinsCellController>());
        return out;
    }
    // Looks at the button object's own flag and not at its parents, so a cell can be checked while
    // the whole panel is hidden.
    static bool Shown(const Ref<UiButton>& b) { return b && b->GetGameObject().ActiveSelf(); }
    // "label [picture]" of the main button, "advert" for the advert button, "" for none.
    std::string Look(Skins::SkinsCellController& c) {
        // With only the main button on, a closed royal cell gives "50 [close]". Any picture other
        // than the first two falls through to "[select]".
        std::string out;
        if (Shown(c.button)) {
            const snoot::Picture* p = c.button->GetGameObject().GetComponent<snoot::UiImage>()->sprite.asset;
            out = c.text->text + (p == &closeSprite  ? " [close]"
                                  : p == &openSprite ? " [open]"
                                                     : " [select]");
        }
        // The space goes in only after a main button's text, so both buttons showing would read
        // "50 [close] advert". An exact "advert" therefore also proves the main button is hidden.
        if (Shown(c.adButton)) out += out.empty() ? "advert" : " advert";
        return out;
    }
    std::vector<std::string> Looks() {
        std::vector<std::string> out;
        for (auto* c : Cells()) out.push_back(Look(*c));
        return out;
    }
};

TEST_F(SkinsScreenTest, AFirstStartShowsTheDefaultAsUsedAndPricesForTheRest) {
    panel->SetActive(false);  // the shop starts hidden
    scene.Frame();
    ASSERT_EQ(Cells().size(), 3u);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"Used [select]", "50 [close]", "80 [close]"}));
    // Stops the test here on a wrong size, as the next line indexes the records.
    ASSERT_EQ(scene.saves->SkinItems.size(), 3u);  // the records exist before the shop is ever shown
    EXPECT_EQ(scene.saves->SkinItems[1], Level::SkinItem(200, ItemState::Close, "royal"));

    // Each preview wears its skin, also after the hidden cells wake when the shop is first shown.
    panel->SetActive(true);
    scene.Frame();
    std::vector<std::string> worn;
    for (auto* c : Cells()) worn.push_back(c->skin->SkinName());
    EXPECT_EQ(worn, (std::vector<std::string>{"classic", "royal", "pirate"}));
}

// The boundary case: 50 coins against a price of 50 must pass and leave 0.
TEST_F(SkinsScreenTest, CoinsEqualToThePriceBuyTheSkinAndLeaveNothing) {
    scene.Frame();
    scene.saves->CoinsCount = 50;
    // Starts at -1, a value the wallet should not announce here, so the later check for 0 also
    // proves the callback ran.
    float announced = -1;
    scene.coins->onCoinsCountUpdate.Subscribe([&](float v) { announced = v; });
    EXPECT_TRUE(Cells()[1]->button->Click());
    EXPECT_EQ(scene.saves->CoinsCount, 0);
    EXPECT_EQ(announced, 0.0f);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"Use [open]", "Used [select]", "80 [close]"}));

    // Using the first one again swaps the marks back, for free.
    EXPECT_TRUE(Cells()[0]->button->Click());
    EXPECT_EQ(Looks(), (std::vector<std::string>{"Used [select]", "Use [open]", "80 [close]"}));
    EXPECT_EQ(scene.saves->CoinsCount, 0);
}

TEST_F(SkinsScreenTest, TooFewCoinsChangesNothing) {
    scene.Frame();
    // One coin short of pirate's price of 80.
    scene.saves->CoinsCount = 79;
    auto records = scene.saves->SkinItems;
    bool announced = false;
    scene.coins->onCoinsCountUpdate.Subscribe([&](float) { announced = true; });
    // Click() returning true means only that the button took the click; the refusal shows in the
    // unchanged coins, records and label.
    EXPECT_TRUE(Cells()[2]->button->Click());
    EXPECT_EQ(scene.saves->CoinsCount, 79);
    EXPECT_EQ(scene.saves->SkinItems, records);
    EXPECT_FALSE(announced);
    EXPECT_EQ(Looks()[2], "80 [close]");
}

TEST_F(SkinsScreenTest, TheUsedMarkDoesNothing) {
    scene.Frame();
    int selections = 0;
    scene.skins->OnSkinSelect.Subscribe([&] { ++selections; });
    auto records = scene.saves->SkinItems;
    EXPECT_TRUE(Cells()[0]->button->Click());  // taken by the button, answered by nothing
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(scene.saves->SkinItems, records);
}

TEST_F(SkinsScreenTest, ASkinOfferedForAnAdvertShowsOnlyTheAdvertButtonWhichGrantsIt) {
    // Skin 300 has no record here, yet its cell must still show as closed at its price of 80.
    scene.saves->SkinItems = {Level::SkinItem(100, ItemState::Selected, "classic"),
                              Level::SkinItem(200, ItemState::BuyingForAd, "royal")};
    scene.Frame();
    EXPECT_EQ(Looks(), (std::vector<std::string>{"Used [select]", "advert", "80 [close]"}));
    // A click on a hidden button returns false and must not grant the skin, so the advert click
    // that follows is what changes the looks.
    EXPECT_FALSE(Cells()[1]->button->Click());  // hidden
    EXPECT_TRUE(Cells()[1]->adButton->Click());
    EXPECT_EQ(Looks(), (std::vector<std::string>{"Use [open]", "Used [select]", "80 [close]"}));
    EXPECT_EQ(scene.saves->CoinsCount, 0);
}

TEST_F(SkinsScreenTest, AnAdvertSkinBecomesOwnedWhenAnotherIsUsedOrBought) {
    scene.saves->SkinItems = {Level::SkinItem(100, ItemState::Buying, "classic"),
                              Level::SkinItem(200, ItemState::Selected, "royal"),
                              Level::SkinItem(300, ItemState::Close, "pirate")};
    scene.Frame();
    // The bonus window turns a skin into an advert offer without a selection: the cell keeps its look.
    scene.skins->SetItemState(300, ItemState::BuyingForAd);
    EXPECT_EQ(Looks()[2], "80 [close]");
    // Selecting 100 fires the refresh. Royal drops from used to owned, and pirate, on offer for an
    // advert until now, comes out as owned too, so both read "Use [open]".
    EXPECT_TRUE(Cells()[0]->button->Click());
    EXPECT_EQ(Looks(), (std::vector<std::string>{"Used [select]", "Use [open]", "Use [open]"}));
}

TEST_F(SkinsScreenTest, CellsAreMadeOnceAndFollowEverySelection) {
    scene.Frame();
    // The second frame would show up any cells made again: the count must stay at 3.
    scene.Frame();
    EXPECT_EQ(menu->Cells().size(), 3u);
    // One subscription per cell; a higher number would mean a cell subscribed twice.
    EXPECT_EQ(scene.skins->OnSkinSelect.Count(), 3u);
    // Calls the shop controller directly, with no cell clicked and no frame after it, so the cells
    // must redraw from the selection event itself.
    scene.skins->BuyItem(300);  // bought elsewhere (the bonus window's reward)
    EXPECT_EQ(Looks(), (std::vector<std::string>{"Use [open]", "50 [close]", "Used [select]"}));
}

}  // namespace

namespace {

// A purchase is saved when it is made, for coins or for an advert: the coins it cost are gone, and a game
// killed before the next autosave keeps the skin and the coins it has left.
struct PurchaseCase {
    const char* name;
    ItemState royal;  // before
    bool advert;
    int coins;
    // For coins, 70 less royal's price of 50 leaves 20; for an advert the 10 coins stay 10.
    int coinsAfter;
    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the parameter interface alone, because the fixture already derives from ::testing::Test
// and TestWithParam would bring in that base a second time.
class SavedPurchase : public SkinsScreenTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(SavedPurchase, IsSavedAtOnce) {
    const PurchaseCase& c = GetParam();
    scene.saves->SkinItems = {Level::SkinItem(100, ItemState::Selected, "classic"),
                              Level::SkinItem(200, c.royal, "royal")};
    scene.saves->CoinsCount = c.coins;
    scene.Frame();
    EXPECT_TRUE((c.advert ? Cells()[1]->adButton : Cells()[1]->button)->Click());
    // Read straight after the click with no frame in between, so a save made by a later frame
    // cannot make this pass.
    auto saved = Level::SaveDataFromJson(scene.engine.Prefs().GetString("Data", ""), nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CoinsCount, c.coinsAfter);
    ASSERT_GE(saved->SkinItems.size(), 2u);
    EXPECT_EQ(saved->SkinItems[1].State, ItemState::Selected);
}

// The last argument names each case from its name field, which GoogleTest requires to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, SavedPurchase,
                         ::testing::Values(PurchaseCase{"Coins", ItemState::Close, false, 70, 20},
                                           PurchaseCase{"Advert", ItemState::BuyingForAd, true, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
