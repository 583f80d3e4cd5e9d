// The coin wallet and its labels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <snoot/game_object.h>
#include <snoot/scene.h>
#include <snoot/ui.h>

#include "game/level/flow_fixture.h"
#include "game/level/level_text.h"
#include "game/level/levels_controller.h"
#include "game/save/coins_manager.h"
#include "game/save/coins_text.h"
#include "game/save/saves_controller.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Checks the wallet's sums, the "coins" events it raises and the labels that follow it, in a world
// loaded from stored save text. The options must be complete before the world is built from them,
// and Load comes before any use of the wallet. Tests that depend on a label's starting text also
// run a frame before changing the count. The shipped label climbs to a higher count over time, so
// a rise is read only after its count-up has passed, while a fall can be read at once.
FlowTest::Options WithCoins(const char* text) {
    FlowTest::Options o;
    o.storedData = text;
    return o;
}

// Keeps the counts in the order they were announced, so a missing or doubled announcement shows
// even when the final count is right.
std::vector<int> Announced(const FlowTest::FlowWorld& w) {
    std::vector<int> out;
    for (auto& e : w.Events("coins")) out.push_back(e["count"].get<int>());
    return out;
}

// The starting coins and the price, then the expected answer and the count expected to remain.
struct PayCase {
    int coins, price;
    bool paid;
    int left;
};
class Pay : public ::testing::TestWithParam<PayCase> {};

TEST_P(Pay, PaysOnlyWhatTheWalletHoldsAndAnnouncesOnlyAPayment) {
    const PayCase& c = GetParam();
    std::string text = R"({"CoinsCount":)" + std::to_string(c.coins) + "}";
    FlowTest::FlowWorld w(WithCoins(text.c_str()));
    w.Load();
    w.Frame();
    // Loading announces a count too, so only events after this point are credited to the payment.
    size_t before = w.Events("coins").size();
    EXPECT_EQ(w.Wallet().TryRemoveMoney(c.price), c.paid);
    EXPECT_EQ(w.Wallet().GetCoinsCount(), c.left);
    EXPECT_EQ(w.Saves().CoinsCount, c.left);
    EXPECT_EQ(w.Events("coins").size(), before + (c.paid ? 1 : 0));
    // No frame runs between the payment and this check: the label must already show the lower
    // count.
    EXPECT_EQ(w.CoinsLabel().text, std::to_string(c.left));
}

// The edges are a price equal to the wallet (30 of 30 leaves 0), one coin too few (29 stays 29),
// and a price of 0 on an empty wallet, which counts as paid and is announced although the count
// stays 0.
INSTANTIATE_TEST_SUITE_P(Prices, Pay,
                         ::testing::Values(PayCase{100, 30, true, 70}, PayCase{30, 30, true, 0},
                                           PayCase{29, 30, false, 29}, PayCase{0, 0, true, 0}));

TEST(CoinsManager, AddingRewardsAndDebugCoinsAnnounceEachNewCount) {
    FlowTest::Options o;
    o.prize = 25;
    FlowTest::FlowWorld w(o);
    w.Load();
    w.Wallet().AddCoins(5);
    w.Wallet().AddRewardOnLevelComplete();
    w.Wallet().DebugAddCoins();
    EXPECT_EQ(w.Wallet().GetCoinsCount(), 230);
    // The first 0 is announced before any coins are added; then come 0 + 5, 5 + 25 for the prize,
    // and 30 + 200 for the debug coins.
    EXPECT_THAT(Announced(w), ElementsAre(0, 5, 30, 230));
}

TEST(CoinsManager, TheWalletNeverWrapsRoundToANegativeCount) {
    FlowTest::FlowWorld w(WithCoins(R"({"CoinsCount":2147483600})"));
    w.Load();
    // The 200 debug coins would make 2147483800, which is 153 above the largest int, so the count
    // stops at that limit.
    w.Wallet().DebugAddCoins();
    EXPECT_EQ(w.Wallet().GetCoinsCount(), 2147483647);
}

TEST(CoinsText, EveryLabelShowsTheSameCountAfterAnyChange) {
    FlowTest::FlowWorld w;
    w.Load();
    snoot::GameObject* second = w.engine.GetScene().CreateObject("SecondCoins");
    auto* label = second->AddComponent<snoot::UiText>();
    second->AddComponent<Level::CoinsText>()->text = label;
    w.Frame();
    w.Wallet().AddCoins(42);
    // This label has no counter attached, so it shows the new count without waiting for a frame.
    EXPECT_EQ(label->text, "42");
    w.Run(w.CoinsCounter().countUpSeconds + 0.1);  // the shipped counter counts a rise up
    EXPECT_EQ(w.CoinsLabel().text, "42");
}

TEST(CoinsText, BigCountsAreWholeBeforeTheFirstFrameAndInGeneralFormatAfterAnAnnouncement) {
    FlowTest::FlowWorld w(WithCoins(R"({"CoinsCount":12345678})"));
    w.Load();
    w.Frame();
    auto* label = &w.CoinsLabel();
    EXPECT_EQ(label->text, "12345678");
    // Adding nothing leaves the count alone but still announces it, which rewrites the label with
    // seven significant digits: 12345678 becomes 1.234568E+07.
    w.Wallet().AddCoins(0);
    EXPECT_EQ(label->text, "1.234568E+07");
}

TEST(CoinsText, ARiseIsCountedUpAndAFallShowsAtOnce) {
    FlowTest::FlowWorld w(WithCoins(R"({"CoinsCount":10})"));
    w.Load();
    w.Frame();
    auto* counter = &w.CoinsCounter();
    auto* label = &w.CoinsLabel();
    // Set before the coins are added, so that this rise takes half a second whatever the shipped
    // setting is.
    counter->countUpSeconds = 0.5f;
    w.Wallet().AddCoins(100);
    EXPECT_EQ(label->text, "10") << "the count starts from what was shown";
    std::vector<int> seen;
    for (int i = 0; i < 40; ++i) {
        w.Frame();
        seen.push_back(std::stoi(label->text));
    }
    // Equal neighbours pass as sorted, so frames that show the same whole number twice are fine.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "it only counts up";
    // The strict bounds leave out the start at 10 and the end at 110, so a label that jumped
    // straight to the end would fail.
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int v) { return v > 10 && v < 110; }), 5)
        << "the player sees it climb";
    EXPECT_EQ(label->text, "110") << "and it settles on the wallet's count";
    w.Wallet().TryRemoveMoney(30);
    EXPECT_EQ(label->text, "80") << "spending shows at once";
}

TEST(CoinsText, ADestroyedLabelIsNoLongerCalled) {
    FlowTest::FlowWorld w;
    w.Load();
    w.Frame();
    size_t listeners = w.Wallet().onCoinsCountUpdate.Count();
    snoot::Destroy(w.Find("CoinsPanel"));
    // The listeners are counted only after a frame has passed since the Destroy call.
    w.Frame();
    EXPECT_EQ(w.Wallet().onCoinsCountUpdate.Count(), listeners - 1);
    w.Wallet().AddCoins(1);  // would call into the freed label otherwise
    EXPECT_EQ(w.Wallet().GetCoinsCount(), 1);
}

TEST(LevelText, ShowsTheNumberOfTheLevelBeingPlayed) {
    // The saved level counts from zero while the label counts from one, so 4 shows as "Level 5".
    // Six levels are set up so that index 4 exists.
    FlowTest::Options o = WithCoins(R"({"CurrentLevel":4})");
    o.levels.resize(6);
    FlowTest::FlowWorld w(o);
    w.Load();
    w.Run(1.1);
    w.Click("PlayButton");
    w.Run(2.1);
    EXPECT_EQ(w.Levels().CurrentLevelNumber(), 4);
    EXPECT_EQ(w.Find("LevelLabel")->GetComponent<snoot::UiText>()->Shown(), "Level 5");
}

}  // namespace
