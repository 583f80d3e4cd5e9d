// The bonus-skin bar and its reward window: the count per activation, the percentage, the window at the
// threshold, and the draws of the bonus skin.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <snoot/skeleton.h>
#include <snoot/ui.h>

#include "game/save/save_data.h"
#include "game/skins/reward_window.h"
#include "game/skins/shop_scene.h"
#include "game/skins/skin_progress_bar.h"

using Level::ItemState;
using Level::SkinItem;

namespace {

using snoot::GameObject;

// Drives the bar the way the game does, by activating the win panel above it. Each activation adds
// one to LevelsForSkinUnlock in the saves, and at winsForActivateBonus the bar opens the reward
// window. The window's buttons change the skin records and restart the count. Tests set up a
// situation by writing the saves before calling Win.
struct BonusBarTest : ::testing::Test {
    ShopTests::ShopScene scene;
    snoot::SkeletonData dog;
    GameObject* winPanel = nullptr;
    GameObject* barObject = nullptr;
    Skins::SkinProgressBar* bar = nullptr;
    Skins::RewardWindow* window = nullptr;
    snoot::UiButton* rewardButton = nullptr;
    snoot::UiButton* closeButton = nullptr;

    void SetUp() override {
        dog.character = "dog";
        dog.animations = {"idle"};
        for (const char* name : {"default", "classic", "royal", "pirate", "chef"}) {
            snoot::SkinPalette palette;
            palette.name = name;
            dog.skins.push_back(palette);
        }
        // Only 200 and 300 are Close, so a draw must give one of them, and once one is taken the
        // next draw is certain.
        scene.saves->SkinItems = {
            SkinItem(100, ItemState::Selected, "classic"), SkinItem(200, ItemState::Close, "royal"),
            SkinItem(300, ItemState::Close, "pirate"), SkinItem(400, ItemState::Buying, "chef")};

        snoot::Scene& s = scene.engine.GetScene();
        winPanel = s.CreateObject("Win");
        // Inactive before the bar is added, so that no win is counted while the bar's references
        // are still being set.
        winPanel->SetActive(false);
        barObject = s.CreateObject("BonusBar", winPanel);
        bar = barObject->AddComponent<Skins::SkinProgressBar>();
        bar->winsForActivateBonus = 5;
        bar->fillImage = s.CreateObject("Fill", barObject)->AddComponent<snoot::UiImage>();
        bar->procentageText = s.CreateObject("Percent", barObject)->AddComponent<snoot::UiText>();
        bar->skin = Preview(s.CreateObject("BarPreview", barObject));

        // A child of the win panel and not of the bar, so it can still show when the bar hides
        // itself.
        GameObject* windowObject = s.CreateObject("RewardWindow", winPanel);
        windowObject->SetActive(false);
        rewardButton = s.CreateObject("RewardButton", windowObject)->AddComponent<snoot::UiButton>();
        closeButton = s.CreateObject("RewardCloseButton", windowObject)->AddComponent<snoot::UiButton>();
        window = windowObject->AddComponent<Skins::RewardWindow>();
        window->skinProgressBar = bar;
        window->skin = Preview(s.CreateObject("WindowPreview", windowObject));
        window->rewardButton = rewardButton;
        window->closeButton = closeButton;
        bar->rewardWindow = windowObject;
        scene.Frame();
    }
    snoot::SkeletonGraphic* Preview(GameObject* o) {
        auto* g = o->AddComponent<snoot::SkeletonGraphic>();
        g->skeletonData = {&dog};
        return g;
    }
    // One won level: the win panel shows, then goes away again when the next level is played.
    void Win() {
        // The count is made on activation, so LeaveWin has to come between two wins.
        winPanel->SetActive(true);
        scene.Frame();
    }
    void LeaveWin() {
        winPanel->SetActive(false);
        scene.Frame();
    }
    // The value is -1 when no Close skin is left to offer.
    int Bonus() const { return scene.saves->BonusSkinId; }
    int Count() const { return scene.saves->LevelsForSkinUnlock; }
    bool WindowOpen() const { return window->GetGameObject().ActiveSelf(); }
    ItemState State(int id) const {
        for (auto& s : scene.saves->SkinItems)
            if (s.Id == id) return s.State;
        // An id without a record also reads as Close, so that result alone does not prove that the
        // record exists.
        return ItemState::Close;
    }
};

TEST_F(BonusBarTest, ThresholdFiveFillsInFifthsAndOpensTheWindowAtTheFifth) {
    std::vector<std::string> labels;
    std::vector<float> fills;
    std::vector<bool> opened;
    for (int i = 0; i < 5; ++i) {
        Win();
        labels.push_back(bar->procentageText->text);
        fills.push_back(bar->fillImage->fillAmount);
        opened.push_back(WindowOpen());
        // The panel stays up after the fifth win, so the window and both previews are checked
        // while they are showing.
        if (i < 4) LeaveWin();
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"20%", "40%", "60%", "80%", "100%"}));
    EXPECT_FLOAT_EQ(fills[0], 0.2f);
    EXPECT_FLOAT_EQ(fills[4], 1.0f);
    EXPECT_EQ(opened, (std::vector<bool>{false, false, false, false, true}));
    // The bonus skin is one that was Close, drawn once and kept.
    EXPECT_TRUE(Bonus() == 200 || Bonus() == 300) << Bonus();
    // The draw may pick either skin, so the expected name is worked out from the id that was
    // drawn.
    EXPECT_EQ(bar->skin->SkinName(), Bonus() == 200 ? "royal" : "pirate");
    EXPECT_EQ(window->skin->SkinName(), bar->skin->SkinName());
}

TEST_F(BonusBarTest, ClosingTheWindowOffersTheSkinForAnAdvertAndRestartsTheCount) {
    // One short of the threshold, so the next win makes 4 + 1 = 5 and opens the window.
    scene.saves->LevelsForSkinUnlock = 4;
    scene.saves->BonusSkinId = 200;
    Win();
    ASSERT_TRUE(WindowOpen());
    int selections = 0;
    // Subscribed after the win, so only a selection caused by the closing click is counted.
    // Closing puts the skin on offer without wearing it.
    scene.skins->OnSkinSelect.Subscribe([&] { ++selections; });
    EXPECT_TRUE(closeButton->Click());
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(State(200), ItemState::BuyingForAd);
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(Bonus(), 300);  // the only Close skin left
    EXPECT_EQ(Count(), 1);    // the reset counts the showing at once
    EXPECT_EQ(bar->procentageText->text, "20%");

    LeaveWin();
    Win();  // the next win shows 2 of 5
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(bar->procentageText->text, "40%");
    EXPECT_FALSE(WindowOpen());
}

TEST_F(BonusBarTest, TheRewardButtonGrantsTheBonusSkinAtOnce) {
    scene.saves->LevelsForSkinUnlock = 4;
    scene.saves->BonusSkinId = 300;
    Win();
    ASSERT_TRUE(WindowOpen());
    EXPECT_TRUE(rewardButton->Click());
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(State(300), ItemState::Selected);
    // The skin worn until now drops back to owned, which leaves 300 as the only Selected record.
    EXPECT_EQ(State(100), ItemState::Buying);
    // With 300 granted, 200 is the only Close skin left, so this draw is certain.
    EXPECT_EQ(Bonus(), 200);
    EXPECT_EQ(Count(), 1);
}

TEST_F(BonusBarTest, ABonusSkinBoughtInTheShopIsReplacedAndTheCountGoesOn) {
    scene.saves->BonusSkinId = 200;
    scene.saves->LevelsForSkinUnlock = 2;
    // The purchase takes 200 out of the Close skins while it is still the saved bonus. The win
    // must end with 300 in its place, and the count moves from 2 to 3 without restarting.
    scene.skins->BuyItem(200);
    Win();
    EXPECT_EQ(Bonus(), 300);
    EXPECT_EQ(Count(), 3);
}

// A count saved at or past the threshold (the game stopped while the window was open) opens the window at
// the next win, and closing it starts the count again: the bar never stays stuck above 100%.
TEST_F(BonusBarTest, ACountPastTheThresholdOpensTheWindowAgain) {
    struct Case {
        int saved;
        int count;
        const char* label;
    } cases[] = {{5, 6, "120%"}, {9, 10, "200%"}};
    // The win is added before the label is worked out: a saved 5 becomes 6, and 6 of 5 is 120%; a
    // saved 9 becomes 10, which is 200%.
    for (auto& c : cases) {
        // In the second pass 200 is already BuyingForAd from the first closing, so that pass
        // starts with a bonus that can no longer be offered and 300 is the only Close skin left.
        scene.saves->BonusSkinId = 200;
        scene.saves->LevelsForSkinUnlock = c.saved;
        Win();
        EXPECT_EQ(Count(), c.count) << c.saved;
        EXPECT_EQ(bar->procentageText->text, c.label) << c.saved;
        ASSERT_TRUE(WindowOpen()) << c.saved;
        EXPECT_TRUE(closeButton->Click());
        EXPECT_FALSE(WindowOpen()) << c.saved;
        EXPECT_EQ(Count(), 1) << c.saved;
        LeaveWin();
    }
}

TEST_F(BonusBarTest, WithNoClosedSkinTheBarHidesButStillCountsAndOpensAtEquality) {
    scene.saves->SkinItems = {SkinItem(100, ItemState::Buying, "classic"),
                              SkinItem(200, ItemState::Selected, "royal"),
                              SkinItem(300, ItemState::BuyingForAd, "pirate")};
    // A skin on offer for an advert is not Close, so this saved bonus is dropped as well and the
    // id becomes -1.
    scene.saves->BonusSkinId = 300;
    scene.saves->LevelsForSkinUnlock = 4;
    // Copied before the win, to show that neither the win nor the closing click alters a record.
    auto records = scene.saves->SkinItems;
    Win();
    EXPECT_EQ(Bonus(), -1);
    EXPECT_FALSE(barObject->ActiveSelf());
    EXPECT_EQ(Count(), 5);
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(window->skin->SkinName(), "classic");  // the first record's skin
    EXPECT_TRUE(closeButton->Click());
    EXPECT_EQ(scene.saves->SkinItems, records);  // no record has the id -1
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(WindowOpen());
}

TEST_F(BonusBarTest, AFirstDrawHappensOnlyWhenNoneIsChosen) {
    scene.saves->BonusSkinId = 300;
    // Three wins stay below the threshold of five, so the window never opens to use up the bonus.
    // A fresh draw could also land on 300 by chance, which is why one win would prove less than
    // three.
    for (int i = 0; i < 3; ++i) {
        Win();
        LeaveWin();
        EXPECT_EQ(Bonus(), 300);
    }
}

}  // namespace

namespace {

// A record edited to the largest count, or a count that reached it: the next win keeps it there instead of
// wrapping round to a negative count.
TEST_F(BonusBarTest, TheCountStopsAtTheLargestNumberARecordHolds) {
    scene.saves->LevelsForSkinUnlock = std::numeric_limits<int32_t>::max() - 1;
    for (int win = 0; win < 3; ++win) {
        Win();
        LeaveWin();
        EXPECT_EQ(Count(), std::numeric_limits<int32_t>::max()) << win;
    }
}

// The reward's skin is kept at once, with the bar's count started again: a game killed right after it keeps
// the skin and does not offer it a second time.
TEST_F(BonusBarTest, TheRewardedSkinIsSavedAtOnce) {
    scene.saves->LevelsForSkinUnlock = 4;
    scene.saves->BonusSkinId = 300;
    Win();
    ASSERT_TRUE(rewardButton->Click());
    auto saved = Level::SaveDataFromJson(scene.engine.Prefs().GetString("Data", ""), nullptr);
    ASSERT_TRUE(saved);
    bool owned = false;
    for (const SkinItem& item : saved->SkinItems)
        owned = owned || (item.Id == 300 && item.State == ItemState::Selected);
    EXPECT_TRUE(owned);
    EXPECT_EQ(saved->LevelsForSkinUnlock, 1);  // started again, and this win's showing counted
}

}  // namespace
