// The level outcome: win objects counted against the level type's target, every end broadcast, and only the
// first end of a level reaching the screens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/level/flow_fixture.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/level_local_state_controller.h"
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "game/save/coins_manager.h"

using Level::LevelTypeEnum;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A fresh world with one level of the given kind, already spawned and on the gameplay screen.
struct Played {
    // Opts is static, so it can be called here before the object is complete. When the constructor
    // returns, the level is spawned and the end broadcast has the screens listening.
    explicit Played(FlowTest::LevelSpec spec, float delayEndGame = 1) : world(Opts(spec, delayEndGame)) {
        world.Load();
        world.Run(1.1);  // the main menu after loadDelay
        world.Click("PlayButton");
        world.Run(2.1);  // the 2-second spawn
    }
    static FlowTest::Options Opts(FlowTest::LevelSpec spec, float delay) {
        FlowTest::Options o;
        // The same level twice, so that whichever one is spawned has the targets the test asked
        // for.
        o.levels = {spec, spec};
        o.delayEndGame = delay;
        return o;
    }
    // Built from the recorded level_end events, one for each broadcast raised, so it also shows
    // ends that never reached a screen.
    std::vector<bool> Ends() const {
        std::vector<bool> out;
        for (auto& e : world.Events("level_end")) out.push_back(e["win"].get<bool>());
        return out;
    }
    FlowTest::FlowWorld world;
};

struct CountCase {
    const char* name;
    LevelTypeEnum type;
    // The two targets differ in most rows, so counting against the wrong one would change the
    // result.
    int monsters, pizza;  // the two targets
    int winObjects;
    std::vector<bool> ends;  // broadcasts raised, in order
};

class WinCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(WinCount, EachWinObjectAtOrBeyondTheTargetOfTheLevelTypeRaisesTheWin) {
    const CountCase& c = GetParam();
    // The two fields left out keep their defaults: no permanent help and no characters.
    Played p({c.type, c.monsters, c.pizza});
    ASSERT_EQ(p.world.ActiveScreen(), "GamePlayMenu");
    for (int i = 0; i < c.winObjects; ++i) {
        // A broadcast empties the screens' registration, so keep one listener to see every raise.
        if (!p.world.Global().endLevelWinCondition.HasSubscribers())
            p.world.Global().endLevelWinCondition.Subscribe([](bool) {});
        // One object per turn, so the listener can be put back in between. Win(4) in a single call
        // would lose it at the first raise, and the later ones would not be recorded.
        p.world.Win();
    }
    EXPECT_EQ(p.Ends(), c.ends);
    // The count goes on past the target and does not stop at the win.
    EXPECT_EQ(Level::LevelLocalStateController::Instance()->WinObjectsCount(), c.winObjects);
}

// With target 2 and four objects, the first raises nothing and the second, third and fourth each
// raise a win. Targets of 0 and -1 are already passed when the count becomes 1, so the first
// object wins.
INSTANTIATE_TEST_SUITE_P(
    Targets, WinCount,
    ::testing::Values(CountCase{"MonstersThird", LevelTypeEnum::Monsters, 3, 1, 3, {true}},
                      CountCase{"MonstersTwoOfThree", LevelTypeEnum::Monsters, 3, 1, 2, {}},
                      CountCase{"MonstersIgnoresPizzaTarget", LevelTypeEnum::Monsters, 2, 1, 1, {}},
                      CountCase{"PizzaIgnoresMonsterTarget", LevelTypeEnum::Pizza, 1, 2, 1, {}},
                      CountCase{"PizzaOwnTarget", LevelTypeEnum::Pizza, 5, 2, 2, {true}},
                      CountCase{
                          "BeyondTargetWinsAgain", LevelTypeEnum::Monsters, 2, 9, 4, {true, true, true}},
                      CountCase{"ZeroTargetFirstObjectWins", LevelTypeEnum::Pizza, 9, 0, 1, {true}},
                      CountCase{"NegativeTargetFirstObjectWins", LevelTypeEnum::Monsters, -1, 9, 1, {true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelOutcome, ALevelWithAZeroTargetAndNoWinObjectIsNeverWon) {
    // The count of 0 already equals the target, but the comparison is made when an object is
    // added, so time alone must not win the level.
    Played p({LevelTypeEnum::Monsters, 0, 0});
    p.world.Run(5);
    EXPECT_THAT(p.Ends(), IsEmpty());
    EXPECT_EQ(p.world.ActiveScreen(), "GamePlayMenu");
}

TEST(LevelOutcome, TheWinReachesTheEndScreenAfterTheDelayWithOneNotificationAndTheWinPanel) {
    Played p({LevelTypeEnum::Monsters, 1, 1}, 1.5f);
    // Marks where the log stands, so that the events of loading and spawning stay out of the
    // comparison.
    size_t before = p.world.events.size();
    p.world.Win();
    // The first end disarms at once, before the delay has started to run down.
    EXPECT_FALSE(p.world.Global().IsArmed());
    p.world.Run(1.4);
    // Until the delay is over the gameplay screen stays, and the nose may still move.
    EXPECT_EQ(p.world.ActiveScreen(), "GamePlayMenu");
    EXPECT_TRUE(p.world.Global().isGamePlay);
    // Steps from 1.4 s to 1.6 s, across the 1.5 s delay.
    p.world.Run(0.2);
    EXPECT_EQ(p.world.ActiveScreen(), "EndGameCanvas");
    EXPECT_FALSE(p.world.Global().isGamePlay);
    EXPECT_TRUE(p.world.Find("Win")->ActiveSelf());
    EXPECT_FALSE(p.world.Find("Lose")->ActiveSelf());
    std::vector<std::string> after;
    for (size_t i = before; i < p.world.events.size(); ++i) {
        const auto& e = p.world.events[i];
        // How many coin sounds fit in here depends on the spawn interval, so they are left out of
        // the fixed order.
        if (e["event"] == "sound" && e["clip"] == "coin") continue;  // the shower has begun
        after.push_back(e["event"].get<std::string>() +
                        (e.contains("clip") ? ":" + e["clip"].get<std::string>() : "") +
                        (e.contains("name") ? ":" + e["name"].get<std::string>() : ""));
    }
    // Entries read as the event, then its clip or its name. The broadcast and the sound come at
    // the win itself; the notification and the screen follow after the delay.
    EXPECT_THAT(after, ElementsAre("level_end", "sound:win", "game_finished", "screen:EndGameCanvas"));
    auto finished = p.world.Events("game_finished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["win"], true);
    EXPECT_EQ(finished[0]["score"], 0);
    // The tolerance is slightly more than one frame of about 0.017 s.
    EXPECT_NEAR(finished[0]["t"].get<double>() - p.world.Events("level_end")[0]["t"].get<double>(), 1.5,
                0.02);
}

TEST(LevelOutcome, ALossAfterAWinIsBroadcastButTheScreensStayOnTheWin) {
    Played p({LevelTypeEnum::Monsters, 1, 1});
    // Keeps the broadcast from running empty after the first raise; without a listener the loss
    // would not be raised and there would be nothing to ignore.
    p.world.Global().endLevelWinCondition.Subscribe([](bool) {});  // the nose, say
    p.world.Win();
    p.world.Lose();
    p.world.Run(1.1);
    EXPECT_THAT(p.Ends(), ElementsAre(true, false));
    ASSERT_EQ(p.world.Events("game_finished").size(), 1u);
    EXPECT_EQ(p.world.Events("game_finished")[0]["win"], true);
    EXPECT_TRUE(p.world.Find("Win")->ActiveSelf());
    EXPECT_FALSE(p.world.Find("Lose")->ActiveSelf());
    EXPECT_THAT(p.world.Sounds(), ::testing::Contains("win"));
    EXPECT_THAT(p.world.Sounds(), ::testing::Not(::testing::Contains("lose")));
}

TEST(LevelOutcome, ALossShowsTheLosePanel) {
    Played p({LevelTypeEnum::Pizza, 1, 1});
    // A loss needs no count, so the targets play no part here.
    p.world.Lose();
    p.world.Run(1.1);
    EXPECT_EQ(p.world.ActiveScreen(), "EndGameCanvas");
    EXPECT_FALSE(p.world.Find("Win")->ActiveSelf());
    EXPECT_TRUE(p.world.Find("Lose")->ActiveSelf());
    EXPECT_EQ(p.world.Events("game_finished").at(0)["win"], false);
    EXPECT_THAT(p.world.Sounds(), ::testing::Contains("lose"));
}

TEST(LevelOutcome, WithoutSubscribersAWinObjectStillCountsAndALossRaisesNothing) {
    Played p({LevelTypeEnum::Monsters, 5, 5});
    p.world.Lose();  // the screens' registration takes this first end
    p.world.Run(1.1);
    // The rest of the test means something only if the first end has emptied the registration.
    ASSERT_FALSE(p.world.Global().endLevelWinCondition.HasSubscribers());
    p.world.Lose();
    // Two objects stay below the target of 5, so this part checks the count alone.
    p.world.Win(2);
    // Just the first loss is there; the second one, raised to nobody, leaves no event.
    EXPECT_THAT(p.Ends(), ElementsAre(false));
    EXPECT_EQ(Level::LevelLocalStateController::Instance()->WinObjectsCount(), 2);
}

TEST(LevelOutcome, ALevelLeftBeforeItsEndDoesNotMakeTheNextEndScreenAppearTwice) {
    Played p({LevelTypeEnum::Monsters, 1, 1});
    ASSERT_TRUE(p.world.Click("MainMenuButton"));
    p.world.Run(0.1);
    ASSERT_EQ(p.world.ActiveScreen(), "MainCanvas");
    p.world.Click("PlayButton");
    p.world.Run(2.1);
    ASSERT_EQ(p.world.ActiveScreen(), "GamePlayMenu");
    // This level has no characters, so the one listener is the screens' own. A count of 2 would
    // mean that the visit cut short had left its registration behind and the next end would be
    // handled twice.
    EXPECT_EQ(p.world.Global().endLevelWinCondition.Count(), 1u);
    p.world.Win();
    p.world.Run(2);
    EXPECT_EQ(p.world.Events("game_finished").size(), 1u);
    auto screens = p.world.Screens();
    // The screen, the notification and the sound are counted separately, since a doubled handler
    // could repeat one without the others.
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "EndGameCanvas"), 1);
    auto sounds = p.world.Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "win"), 1);
}

TEST(LevelOutcome, LeavingDuringTheEndDelayDropsThatEndScreen) {
    Played p({LevelTypeEnum::Monsters, 1, 1}, 1.0f);
    p.world.Win();
    p.world.Run(0.5);
    // Makes sure the click below lands inside the delay, at 0.5 s of 1 s, and not before or after
    // it.
    ASSERT_TRUE(p.world.Ui().IsEndGamePending());
    ASSERT_TRUE(p.world.Click("MainMenuButton"));
    // Runs well past the moment the end screen was due, so a delayed call that was still alive
    // would have shown itself.
    p.world.Run(2);
    EXPECT_EQ(p.world.ActiveScreen(), "MainCanvas");
    EXPECT_THAT(p.world.Events("game_finished"), IsEmpty());
    // The dropped end screen must not pay out either: the prize is 25 by default, yet the wallet
    // stays at 0.
    EXPECT_EQ(p.world.Wallet().GetCoinsCount(), 0);
}

}  // namespace
