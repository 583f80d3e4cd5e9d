// The "Stuck? Try again" prompt and the win outlook behind it: a level whose win has left the screen says so
// within seconds, its button starts the level again, and a level that can still be won is never called lost.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <snoot/scene.h>
#include <snoot/script.h>
#include <snoot/ui.h>

#include "game/level/level_info_holder.h"
#include "game/mechanisms/win_outlook.h"
#include "game/shipped_game.h"

namespace {

// Plays shipped levels through the ShippedGame fixture and checks the verdict at two depths. One
// test replays recorded stick input and times the prompt from the moment the stone leaves the play
// area, then presses the button and inspects the restarted level. The table-driven test skips the
// waiting: it moves or destroys one object and calls Level::AssessWin directly. Both need
// StartLevel to succeed first, because every later lookup by name searches the scene it fills.
constexpr double kFrame = 1.0 / 60;

snoot::GameObject* Find(snoot::Engine& engine, const std::string& name) {
    return engine.GetScene().FindObject(name);
}

class StuckPrompt : public ::testing::Test, protected ShippedGame {};

TEST_F(StuckPrompt, ComesUpWithinThreeSecondsOfTheStoneLeavingTheScreenAndRestarts) {
    std::string error;
    ASSERT_TRUE(StartLevel(ShippedLevelIndex("level08"), &error)) << error;
    snoot::GameObject* prompt = Find(engine, "StuckPrompt");
    snoot::GameObject* stone = Find(engine, "Stone");
    ASSERT_TRUE(prompt && stone);
    // The loop tests this reference before using it, so a stone destroyed during the replay counts
    // as having left instead of being read through a stale pointer.
    snoot::Ref<snoot::GameObject> stoneRef(stone);
    const snoot::Vec3 stoneAtStart = stone->GetTransform().Position();

    auto script = snoot::LoadScript(
        std::string(SNOOT_SOURCE_DIR) + "/tests/fixtures/levels/level08_stone_off.txt", &error);
    ASSERT_TRUE(script) << error;
    snoot::ScriptPlayer player(*script, engine.GetTime().time);
    std::optional<double> left, shown;
    // The replay gets six seconds beyond the script's end: a script ending at 4 s allows 600
    // frames. The loop stops early once the prompt is seen.
    for (long i = 0; i < std::lround((script->EndTime() + 6) * 60) && !shown; ++i) {
        // The script acts before the frame is run, so that frame already sees its input.
        ASSERT_EQ(player.Apply(engine, nullptr), snoot::ScriptPlayer::Outcome::Continue) << player.Error();
        engine.Frame(kFrame);
        double now = engine.GetTime().time;
        // Only the first departure is kept, and it is noted before the prompt is looked at. Both
        // times may therefore fall in the same frame and be equal.
        if (!left && (!stoneRef || !Level::FindPlayArea(engine.GetScene()).Contains(*stoneRef))) left = now;
        if (prompt->ActiveInHierarchy()) shown = now;
    }
    ASSERT_TRUE(left) << "the script no longer knocks the stone off the screen";
    ASSERT_TRUE(shown) << "no stuck prompt after the stone left the screen";
    EXPECT_GE(*shown, *left);
    EXPECT_LE(*shown - *left, 3.0);
    bool announced = false;
    for (auto& e : events) announced |= e["event"] == "stuck";
    EXPECT_TRUE(announced);

    snoot::UiButton* restart = snoot::FindButton(engine, "StuckRestartButton", 1);
    ASSERT_NE(restart, nullptr);
    ASSERT_TRUE(restart->Click());
    // Events gathered so far, including any from the click itself, are dropped before the wait for
    // the restarted level.
    events.clear();
    ASSERT_TRUE(RunUntilScreen("GamePlayMenu"));
    engine.Frame(kFrame);
    // Objects are looked up again by name, since the pointers taken earlier may belong to the
    // level that was replaced.
    EXPECT_FALSE(Find(engine, "StuckPrompt")->ActiveInHierarchy());
    snoot::GameObject* fresh = Find(engine, "Stone");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NEAR(fresh->GetTransform().Position().x, stoneAtStart.x, 0.01);
}

// One object of a shipped level put somewhere (or destroyed) as play begins, and what the outlook says.
struct Case {
    const char* level;
    // Null leaves the level as it started, and the place is then not read.
    const char* object;
    std::optional<snoot::Vec2> to;  // none: destroyed
    bool possible;
    const char* why;
};

class Outlook : public ::testing::TestWithParam<Case>, protected ShippedGame {};

TEST_P(Outlook, CallsALevelLostOnlyWhenItsWinHasLeft) {
    const Case& c = GetParam();
    std::string error;
    ASSERT_TRUE(StartLevel(ShippedLevelIndex(c.level), &error)) << error;
    engine.Frame(kFrame);
    // Checked before anything is moved, so that a lost verdict further down can come only from the
    // change made here.
    ASSERT_TRUE(Level::AssessWin(engine.GetScene()).possible) << c.level << " is lost as it starts";
    if (c.object) {
        snoot::GameObject* o = Find(engine, c.object);
        ASSERT_NE(o, nullptr) << c.object;
        // Places are the level's own, from its root.
        snoot::Vec3 root = engine.GetScene()
                               .FindFirstObjectOfType<Level::LevelInfoHolder>()
                               ->GetGameObject()
                               .GetTransform()
                               .Position();
        // With the root at (10, 0), a place of (-9, 0) becomes (1, 0, 0) in the world.
        if (c.to)
            o->GetTransform().SetPosition({root.x + c.to->x, root.y + c.to->y, 0});
        else
            snoot::Destroy(o);
    }
    // No frame runs after the move or the destruction, so the outlook has to notice either one at
    // once.
    Level::WinOutlook outlook = Level::AssessWin(engine.GetScene());
    EXPECT_EQ(outlook.possible, c.possible) << c.why << " (" << outlook.reason << ")";
    // A reason is given exactly when the level is lost.
    EXPECT_EQ(outlook.reason.empty(), c.possible);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, Outlook,
    ::testing::Values(
        Case{"level08", nullptr, std::nullopt, true, "untouched"},
        Case{"level08", "Stone", snoot::Vec2{-9, 0}, false, "the only stone is far past the left fence"},
        Case{"level08", "Stone", snoot::Vec2{0, -9}, false, "the only stone fell below the screen"},
        Case{"level08", "Stone", std::nullopt, false, "the only stone is gone"},
        Case{"level08", "Stone", snoot::Vec2{-2, -4.2}, true, "the stone lies on the floor, still in play"},
        Case{"level08", "Monster1", snoot::Vec2{9, -4}, false, "the monster is off the screen"},
        Case{"level01", "AnvilLeft", snoot::Vec2{-9, 0}, true, "the other anvil is still there"},
        Case{"level01", "Monster1", snoot::Vec2{9, -4}, false, "two monsters needed, one left"},
        Case{"level10", "Pizza1", snoot::Vec2{0, -9}, false, "the only slice fell off the screen"},
        Case{"level10", "Pizza1", snoot::Vec2{-2, 3}, true, "the slice moved, still on the screen"}),
    [](const auto& info) {
        // The index keeps names unique, as the test library demands: the stone's first two cases
        // become level08_Stone_1 and level08_Stone_2.
        std::string name = std::string(info.param.level) + "_" +
                           (info.param.object ? info.param.object : "none") + "_" +
                           std::to_string(info.index);
        return name;
    });

}  // namespace
