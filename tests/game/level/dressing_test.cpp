// Scene dressing: the characters' moods at the start and the first end of a level, the scrolling
// background and the pulsing button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cmath>

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/scene.h>
#include <snoot/skeleton.h>

#include "game/level/flow_fixture.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/move_bg.h"

using Level::LevelTypeEnum;

namespace {

// Find and GetComponent are dereferenced unchecked, so this works only after the level has spawned
// with its characters switched on.
std::string Mood(FlowTest::FlowWorld& w, const char* name) {
    return w.Find(name)->GetComponent<snoot::SkeletonAnimation>()->Track().animation;
}

// "dog boy1 boy2 monster"
std::string Moods(FlowTest::FlowWorld& w) {
    // The order here is the order of the words in the start and end strings of the cases below, so
    // the two must change together.
    return Mood(w, "Dog") + " " + Mood(w, "Boy1") + " " + Mood(w, "Boy2") + " " + Mood(w, "Monster1");
}

// One row per level type and outcome; start and end hold the four animation names in the order
// Moods joins them.
struct MoodCase {
    const char* name;
    LevelTypeEnum type;
    bool win;
    const char* start;
    const char* end;
};
class Moods_ : public ::testing::TestWithParam<MoodCase> {};

TEST_P(Moods_, TheCharactersTakeTheirStartMoodAndReactToTheFirstEndOnly) {
    const MoodCase& c = GetParam();
    FlowTest::Options o;
    // Both targets are 1, so a single win object ends the level whatever its type; the last flag
    // adds the dog, the boys and the monster.
    o.levels = {{c.type, 1, 1, false, true}};
    FlowTest::FlowWorld w(o);
    w.Load();
    // Goes past the default load delay of 1 s, so that the main menu is there to be clicked.
    w.Run(1.1);
    w.Click("PlayButton");
    w.Run(2.1);
    EXPECT_EQ(Moods(w), c.start);
    // No frame is run between the end and the check: the moods must change during the broadcast
    // itself.
    if (c.win)
        w.Win();
    else
        w.Lose();
    EXPECT_EQ(Moods(w), c.end);
    // A second end of the same level (a loss after a win, a win after a loss) changes nothing here.
    w.Global().endLevelWinCondition.Raise(!c.win);
    EXPECT_EQ(Moods(w), c.end);
}

// On a Monsters level the boys start in fear, and a loss cheers the monster instead of them. On a
// Pizza level a loss changes nobody. The dog keeps idleWithoutNose in all four rows.
INSTANTIATE_TEST_SUITE_P(
    Levels, Moods_,
    ::testing::Values(MoodCase{"MonstersWon", LevelTypeEnum::Monsters, true, "idleWithoutNose fear fear idle",
                               "idleWithoutNose joy joy idle"},
                      MoodCase{"MonstersLost", LevelTypeEnum::Monsters, false,
                               "idleWithoutNose fear fear idle", "idleWithoutNose fear fear joy"},
                      MoodCase{"PizzaWon", LevelTypeEnum::Pizza, true, "idleWithoutNose idle idle idle",
                               "idleWithoutNose joy joy idle"},
                      MoodCase{"PizzaLost", LevelTypeEnum::Pizza, false, "idleWithoutNose idle idle idle",
                               "idleWithoutNose idle idle idle"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDressing, ALevelLeftBeforeItsEndNoLongerHearsTheBroadcast) {
    FlowTest::Options o;
    o.levels = {{LevelTypeEnum::Monsters, 1, 1, false, true}};
    FlowTest::FlowWorld w(o);
    w.Load();
    w.Run(1.1);
    w.Click("PlayButton");
    w.Run(2.1);
    // Taken before leaving, so the check below rests on a difference of one and not on how many
    // listeners there are in total.
    size_t armed = w.Global().endLevelWinCondition.Count();
    ASSERT_TRUE(w.Click("MainMenuButton"));
    w.Frame();
    EXPECT_EQ(w.Global().endLevelWinCondition.Count(), armed - 1);  // the screens' registration stays
    w.Global().endLevelWinCondition.Raise(true);  // would reach the freed component otherwise
}

// A scene with one scroller. Piece2 starts halfway, so its first trip takes half the time: 10
// units in 2 s and 5 units in 1 s are both 5 units per second, which keeps the pieces 5 apart.
struct Strip {
    Strip() {
        snoot::CodeTemplate scene("Bg", [this](snoot::GameObject& root) {
            auto child = [&](const char* name, snoot::Vec3 at) {
                snoot::GameObject* o = root.GetScene().CreateObject(name, &root);
                o->GetTransform().SetLocalPosition(at);
                return o;
            };
            bg = root.AddComponent<Level::MoveBg>();
            bg->obj1 = child("Piece1", {0, 0, 0});
            bg->obj2 = child("Piece2", {5, 0, 0});
            bg->point1 = child("Start", {0, 0, 0});
            bg->point2 = child("End", {10, 0, 0});
            bg->standartObjectMoveTime = 2;
            bg->firstIterationObject2MoveTime = 1;
        });
        engine.GetScene().Load(scene);
    }
    float X(const char* name) { return engine.GetScene().FindObject(name)->GetTransform().Position().x; }
    void Run(double s) {
        // Rounds to whole frames, so 0.55 s gives 33.
        for (long i = 0; i < std::lround(s * 60); ++i) engine.Frame(1.0 / 60);
    }
    snoot::Engine engine;
    Level::MoveBg* bg = nullptr;
};

TEST(MoveBg, ThePiecesScrollLinearlyJumpBackAndKeepTheirDistance) {
    Strip s;
    s.Run(0.5);
    // Half a second at 5 units per second adds 2.5 to each start, 0 and 5. The tolerance is wider
    // than one frame's travel of about 0.08.
    EXPECT_NEAR(s.X("Piece1"), 2.5f, 0.15f);
    EXPECT_NEAR(s.X("Piece2"), 7.5f, 0.15f);
    s.Run(0.55);  // the second piece has arrived and starts again from point1
    EXPECT_NEAR(s.X("Piece2"), 0.0f, 0.2f);
    s.Run(1.0);  // the first piece has arrived too
    EXPECT_NEAR(s.X("Piece1"), 0.0f, 0.2f);
    EXPECT_NEAR(s.X("Piece2"), 5.0f, 0.3f);
    s.Run(1.0);
    // After about 3 s the first piece is near 5 and the second near one end, 0 or 10, so the
    // difference may have either sign.
    EXPECT_NEAR(std::abs(s.X("Piece2") - s.X("Piece1")), 5.0f, 0.3f);  // half a trip apart, either leading
}

TEST(MoveBg, EachMoveTakesTheTargetWhereItWasWhenTheMoveBegan) {
    Strip s;
    // Lets the first move begin, so that shifting the end point afterwards happens in the middle
    // of a trip.
    s.Run(0.1);
    s.engine.GetScene().FindObject("End")->GetTransform().SetPosition({20, 0, 0});
    // Stops at 1.95 s, just before the 2 s trip ends and the piece jumps back. At 5 units per
    // second it is at about 9.75; heading for the new target it would be near 19.5.
    s.Run(1.85);
    EXPECT_NEAR(s.X("Piece1"), 10.0f, 0.3f);  // the first trip still ends at the old target
}

TEST(ButtonScalier, PulsesToItsScaleAndBackForEver) {
    snoot::Engine engine;
    Level::ButtonScalier* pulse = nullptr;
    snoot::CodeTemplate scene("Button", [&](snoot::GameObject& root) {
        // The scale set here is the one the pulse must return to, so 2 is the rest value in the
        // checks and 3 the peak.
        root.GetTransform().SetLocalScale({2, 2, 1});
        pulse = root.AddComponent<Level::ButtonScalier>();
        pulse->toScale = {3, 3, 1};
        pulse->scaleTime = 0.5f;
    });
    engine.GetScene().Load(scene);
    auto scale = [&] { return pulse->GetTransform().LocalScale().x; };
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        // Fifteen frames are 0.25 s, half of one scaleTime. Samples 1 and 5 therefore fall on a
        // peak, 3 and 7 on the rest scale, and 0 and 2 on the way between, where the bounds are
        // loose.
        for (int f = 0; f < 15; ++f) engine.Frame(1.0 / 60);
        seen.push_back(scale());
    }
    // Quarter pulses: up, peak, down, rest, up, peak, …
    EXPECT_GT(seen[0], 2.3f);
    EXPECT_NEAR(seen[1], 3.0f, 0.1f);
    EXPECT_LT(seen[2], 2.9f);
    EXPECT_NEAR(seen[3], 2.0f, 0.1f);
    EXPECT_NEAR(seen[5], 3.0f, 0.15f);
    EXPECT_NEAR(seen[7], 2.0f, 0.15f);
}

}  // namespace
