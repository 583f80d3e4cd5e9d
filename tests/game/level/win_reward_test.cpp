// The win reward: the prize shown whole, paid as coins that pop out one by one, fly together to the counter
// and pay their share as they land, before the win panel's buttons appear.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <snoot/game_object.h>
#include <snoot/scene.h>
#include <snoot/ui.h>

#include "game/level/coin_move.h"
#include "game/level/coin_move_manager.h"
#include "game/level/flow_fixture.h"
#include "game/level/global_sound_manager.h"
#include "game/level/ui_controller.h"
#include "game/level/win_canvas.h"
#include "game/save/coins_manager.h"

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Starts a level, wins it, and then steps game time to chosen moments of the coin shower to check
// coins, wallet, buttons and sounds. Constructing a Won does the whole approach, up to the frame
// on which EndGameCanvas becomes the active screen, and keeps that moment in shownAt. RunTo counts
// from there and only moves forward, so a test must name its times in rising order. With n coins
// and an interval t, coin i is due at i * t, the common send-off at (n + 1) * t and the buttons
// one second after that.
struct Won {
    explicit Won(int prize, int coins, float interval = 0.1f) : world(Opts(prize, coins, interval)) {
        world.Load();
        world.Run(1.1);
        world.Click("PlayButton");
        world.Run(2.1);
        world.Win();
        // The end screen comes delayEndGame (1 s) later: stop on that frame.
        while (world.ActiveScreen() != "EndGameCanvas") world.Frame();
        shownAt = world.engine.GetTime().time;
    }
    // Static because the constructor calls it to initialise world, before any member exists, and
    // because one test builds a FlowWorld from it without a Won.
    static FlowTest::Options Opts(int prize, int coins, float interval) {
        FlowTest::Options o;
        o.prize = prize;
        o.coinsSpawned = coins;
        o.spawnInterval = interval;
        o.multiplyButton = true;
        return o;
    }
    // Searches the scene anew on each call, so coins that have landed and gone drop out. Don't
    // keep the pointers across frames in which a coin may land.
    std::vector<Level::CoinMove*> Coins() {
        return world.engine.GetScene().FindObjectsOfType<Level::CoinMove>(true);
    }
    // True only when both buttons are up; false does not tell which one is missing.
    bool ButtonsShown() {
        return world.Find("NextButton")->ActiveSelf() && world.Find("MultiplieButton")->ActiveSelf();
    }
    // Runs until game time `t` seconds after the end screen was shown.
    void RunTo(double t) {
        while (world.engine.GetTime().time < shownAt + t - 1e-6) world.Frame();
    }
    // These are running totals of the wallet, not the amounts added, in the order in which they
    // were announced.
    std::vector<int> AnnouncedCounts() {
        std::vector<int> out;
        for (auto& e : world.Events("coins")) out.push_back(e["count"].get<int>());
        return out;
    }

    FlowTest::FlowWorld world;
    double shownAt = 0;
};

struct ShareCase {
    int prize, coins;
    int share;  // what each coin pays
};
class Shares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(Shares, TheLabelShowsTheWholePrizeAndEachCoinPaysItsShareWithoutTheRemainder) {
    const ShareCase& c = GetParam();
    Won w(c.prize, c.coins);
    EXPECT_EQ(w.world.Find("Prize")->GetComponent<snoot::UiText>()->text, "+" + std::to_string(c.prize));
    // With 10 coins the last is due at 1.0 s and the send-off at 1.1 s, so at 1.01 s all are out
    // and none has left.
    w.RunTo(0.1 * c.coins + 0.01);
    ASSERT_EQ(w.Coins().size(), static_cast<size_t>(c.coins));
    for (auto* coin : w.Coins()) EXPECT_EQ(coin->Price(), c.share);
    // For 10 coins: sent at 1.1 s, landed at 1.6 s, checked at 1.65 s.
    w.RunTo(0.1 * (c.coins + 1) + 0.5 + 0.05);  // the flight takes 0.5 s
    EXPECT_THAT(w.Coins(), IsEmpty());
    EXPECT_EQ(w.world.Wallet().GetCoinsCount(), c.share * c.coins);
}

// The share is the prize divided by the coins, rounded down. 25 over 10 pays 2 each, so the wallet
// gets 20 and the other 5 are not paid; 5 over 10 pays 0, so ten coins fly and the wallet stays
// empty.
INSTANTIATE_TEST_SUITE_P(Prizes, Shares,
                         ::testing::Values(ShareCase{25, 10, 2}, ShareCase{30, 3, 10}, ShareCase{5, 10, 0},
                                           ShareCase{7, 1, 7}));

TEST(WinReward, CoinsAppearOneByOneFlyTogetherAndTheButtonsComeASecondLater) {
    Won w(40, 4, 0.25f);
    EXPECT_FALSE(w.ButtonsShown());
    std::vector<size_t> seen;
    // Coins are due at 0.25, 0.5, 0.75 and 1.0 s; the samples fall just before the first and just
    // after each.
    for (double t : {0.23, 0.27, 0.52, 0.77, 1.02}) {
        w.RunTo(t);
        seen.push_back(w.Coins().size());
    }
    EXPECT_THAT(seen, ElementsAreArray({0u, 1u, 2u, 3u, 4u}));
    for (auto* coin : w.Coins()) EXPECT_TRUE(coin->IsWaiting());
    // The send-off is due at (4 + 1) * 0.25 = 1.25 s and the buttons at 2.25 s; each is checked
    // 0.02 s before and after.
    w.RunTo(1.23);
    for (auto* coin : w.Coins()) EXPECT_TRUE(coin->IsWaiting());
    w.RunTo(1.27);  // (n + 1) t: all are sent at once
    for (auto* coin : w.Coins()) EXPECT_FALSE(coin->IsWaiting());
    w.RunTo(2.23);
    EXPECT_FALSE(w.ButtonsShown());
    w.RunTo(2.27);
    EXPECT_TRUE(w.ButtonsShown());
}

TEST(WinReward, APanelWithoutAReturnButtonPaysAndShowsNext) {
    // Built by hand because the panel has to be changed after Load and before the win, and Won
    // does both in its constructor.
    FlowTest::FlowWorld world(Won::Opts(20, 4, 0.1f));
    world.Load();
    auto panels = world.engine.GetScene().FindObjectsOfType<Level::WinCanvas>(true);
    ASSERT_EQ(panels.size(), 1u);
    Level::WinCanvas* panel = panels[0];
    panel->returnButton = nullptr;
    snoot::Destroy(world.Find("MultiplieButton"));
    world.Run(1.1);
    world.Click("PlayButton");
    world.Run(2.1);
    world.Win();
    // 1.0 s until the end screen, five intervals for four coins and the send-off, then the second
    // before the buttons with 0.1 s to spare. The 0.5 s flights end within that second.
    world.Run(1.0 + 0.1 * 5 + 1.1);
    EXPECT_TRUE(world.Find("NextButton")->ActiveSelf());
    EXPECT_EQ(world.Wallet().GetCoinsCount(), 20);
}

TEST(WinReward, TheWalletGrowsCoinByCoinAsTheyLand) {
    Won w(30, 3);
    w.RunTo(1.5);
    EXPECT_THAT(w.AnnouncedCounts(), ElementsAreArray({0, 10, 20, 30}));  // the load, then one per coin
}

TEST(WinReward, NoCoinsMeansTheSignalAtTheFirstTickAndTheButtonsASecondLater) {
    // With n = 0 the send-off comes at (0 + 1) * 0.2 = 0.2 s and the buttons at 1.2 s. No coin
    // carries the prize, so nothing is paid.
    Won w(25, 0, 0.2f);
    w.RunTo(1.18);
    EXPECT_FALSE(w.ButtonsShown());
    w.RunTo(1.22);
    EXPECT_TRUE(w.ButtonsShown());
    EXPECT_THAT(w.Coins(), IsEmpty());
    EXPECT_EQ(w.world.Wallet().GetCoinsCount(), 0);
}

TEST(WinReward, HidingThePanelStopsTheShowerAndTheMadeCoinsWaitForTheNextSignal) {
    Won w(100, 10);
    // Three coins are out, made at 0.1, 0.2 and 0.3 s. The send-off would have come at 1.1 s, well
    // before the check at 3 s.
    w.RunTo(0.35);
    ASSERT_EQ(w.Coins().size(), 3u);
    w.world.Ui().MainMenuState();
    w.RunTo(3);
    EXPECT_EQ(w.Coins().size(), 3u);
    EXPECT_FALSE(w.ButtonsShown());
    for (auto* coin : w.Coins()) EXPECT_TRUE(coin->IsWaiting());
    EXPECT_EQ(w.world.Wallet().GetCoinsCount(), 0);
    // Someone else (a chest) sends its coins: these go too, and pay.
    Level::CoinMoveManager::Instance()->SendWaitingCoins();
    w.RunTo(4);
    EXPECT_THAT(w.Coins(), IsEmpty());
    // Each coin carries 100 / 10 = 10, so the three that were made pay 30.
    EXPECT_EQ(w.world.Wallet().GetCoinsCount(), 30);
}

TEST(WinReward, TheHopEndsAtAnOffsetAndTheFlightStartsWhereTheHopHasGot) {
    Won w(10, 2, 0.15f);  // coins at 0.15 and 0.30, sent at 0.45
    snoot::Vec3 spawn = w.world.Find("CoinSpawn")->GetTransform().Position();
    snoot::Vec3 target = w.world.Find("CoinsPanel")->GetTransform().Position();
    // The first coin is now 0.28 s old and the second 0.13 s, with 0.02 s left before the
    // send-off. The test counts on Coins() listing the older one first.
    w.RunTo(0.43);
    auto coins = w.Coins();
    ASSERT_EQ(coins.size(), 2u);
    // The first hop is over: the coin sits at one of the coin's offsets from the spawn point.
    const std::vector<snoot::Vec3>& offsets = coins[0]->points;
    ASSERT_FALSE(offsets.empty());
    // Which offset a coin takes is not fixed here, so a match with any of them will do.
    auto atAnOffset = [&](snoot::Vec3 p) {
        return std::any_of(offsets.begin(), offsets.end(), [&](snoot::Vec3 o) {
            return std::abs(p.x - (spawn.x + o.x)) < 1e-3f && std::abs(p.y - (spawn.y + o.y)) < 1e-3f;
        });
    };
    float highest = 0;
    for (snoot::Vec3 o : offsets) highest = std::max(highest, o.y);
    snoot::Vec3 first = coins[0]->GetTransform().Position();
    EXPECT_TRUE(atAnOffset(first)) << first.x << ", " << first.y;
    // The second is part-way up when the signal comes.
    snoot::Vec3 second = coins[1]->GetTransform().Position();
    EXPECT_FALSE(atAnOffset(second));
    EXPECT_GT(second.y, spawn.y + 1);
    EXPECT_LT(second.y, spawn.y + highest - 1);
    w.RunTo(0.45);
    ASSERT_FALSE(coins[1]->IsWaiting());
    float k = static_cast<float>(FlowTest::FlowWorld::kFrame / 0.5);  // one frame of a 0.5 s linear flight
    snoot::Vec3 now = coins[1]->GetTransform().Position();
    // second was read before the send-off, so after one frame of flight the coin must have covered
    // the fraction k of the way from there to the target. A flight starting at the end of the hop
    // would miss this.
    EXPECT_NEAR(now.x, second.x + (target.x - second.x) * k, 1e-2);
    EXPECT_NEAR(now.y, second.y + (target.y - second.y) * k, 1e-2);
    w.RunTo(1.0);
    EXPECT_EQ(w.world.Wallet().GetCoinsCount(), 10);
}

TEST(WinReward, ACoinDestroyedBeforeItFliesStopsWaitingAndPaysNothing) {
    Won w(20, 2);
    // Between the second coin at 0.2 s and the send-off at 0.3 s, so both are still waiting.
    w.RunTo(0.25);
    ASSERT_EQ(w.Coins().size(), 2u);
    snoot::Destroy(&w.Coins()[0]->GetGameObject());
    w.world.Frame();
    EXPECT_EQ(Level::CoinMoveManager::Instance()->OnCoinsSpawned.Count(), 1u);
    w.RunTo(2);
    EXPECT_EQ(w.world.Wallet().GetCoinsCount(), 10);
}

TEST(WinReward, EachCoinPlaysItsSoundOnlyWhenTheSwitchIsOn) {
    for (bool on : {true, false}) {
        Won w(20, 2);
        w.world.Sound().SetSoundState(on);
        // The list also holds what was played before the shower, so the count starts after those
        // entries.
        size_t before = w.world.Sounds().size();
        w.RunTo(1.5);
        auto sounds = w.world.Sounds();
        EXPECT_EQ(std::count(sounds.begin() + static_cast<long>(before), sounds.end(), "coin"), on ? 2 : 0);
    }
}

}  // namespace
