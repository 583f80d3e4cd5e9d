// Rods, ropes and the devices they release, played in test levels with the nose and unit by unit.
#include <gtest/gtest.h>

#include <cmath>

#include <snoot/physics.h>
#include <snoot/render.h>

#include "game/level/level_local_state_controller.h"
#include "game/mechanisms/anvil_controller.h"
#include "game/mechanisms/bomb_trigger_controller.h"
#include "game/mechanisms/level_world.h"
#include "game/mechanisms/monster_and_enemy_trigger_controller.h"
#include "game/mechanisms/move_platform_controller.h"
#include "game/mechanisms/rod_trigger_controller.h"
#include "game/mechanisms/rope_trigger.h"
#include "game/mechanisms/screen_edge.h"

using Level::MonsterAndEnemyTriggerController;
using Level::ObjectType;
using NoseTest::LevelWorld;
using snoot::GameObject;
using snoot::Vec3;

namespace {

// Polls for up to two seconds until the level root has no child named Rope, and returns false if
// it is still there. Find() gives null for a missing object where At() would throw. The caller has
// to keep the stick pushed meanwhile, since nothing here moves the nose.
bool Cut(LevelWorld& w) {
    return w.RunUntil([&] { return !w.level->GetTransform().Find("Rope"); }, 2);
}

TEST(RodLaserLevel, TheNosePullsTheRodThePlatformSlidesTheLaserKillsTheMonsterAndTheLevelIsWon) {
    LevelWorld w;
    w.Play("rod_laser.json");
    EXPECT_FALSE(w.At("Laser/Ray").ActiveSelf());
    w.Stick({0, 1});
    // The flipped picture is the visible sign that the rod was pulled, so the stick is let go as
    // soon as it shows.
    ASSERT_TRUE(w.RunUntil([&] { return w.Get<snoot::SpriteRenderer>("Rod/Picture").flipY; }, 2));
    w.Release();
    w.Run(1.5);
    EXPECT_TRUE(w.At("Laser/Ray").ActiveSelf());
    EXPECT_NEAR(w.At("Platform").GetTransform().Position().x, 4.5f, 1e-3f);
    EXPECT_TRUE(w.Get<MonsterAndEnemyTriggerController>("Monster").IsDead());
    EXPECT_EQ(w.Ends(), std::vector<bool>{true});
    EXPECT_EQ(w.CountSound("rod_pull"), 1);
    EXPECT_EQ(w.CountSound("laser"), 1);
    EXPECT_EQ(w.CountSound("monster_kill"), 1);
    w.Run(1);
    EXPECT_EQ(w.flow.ActiveScreen(), "EndGameCanvas");
}

TEST(RopeAnvilLevel, TheNoseCutsTheRopeTheAnvilDropsOnTheEnemyAndTheLevelIsLost) {
    LevelWorld w;
    w.Play("rope_anvil.json");
    w.Run(1);
    EXPECT_NEAR(w.At("Anvil").GetTransform().Position().y, 2.5f, 1e-4f) << "held by its rope";
    w.Stick({0, 1});
    ASSERT_TRUE(Cut(w));
    w.Release();
    // A kinematic body is not moved by gravity, so this flag going off is what lets the anvil
    // fall. The wait below then covers the drop itself.
    EXPECT_FALSE(w.Get<snoot::Rigidbody>("Anvil").IsKinematic());
    ASSERT_TRUE(w.RunUntil([&] { return !w.Ends().empty(); }, 3));
    EXPECT_EQ(w.Ends(), std::vector<bool>{false});
    EXPECT_TRUE(w.Get<MonsterAndEnemyTriggerController>("Enemy").IsDead());
    w.Run(1.2);
    EXPECT_EQ(w.flow.ActiveScreen(), "EndGameCanvas");
    EXPECT_TRUE(w.flow.Find("Lose")->ActiveSelf());
}

TEST(BombLevel, TheCutRopeDropsTheBombWhichBlowsUpOnTheMonster) {
    LevelWorld w;
    w.Play("bomb.json");
    w.Stick({0, 1});
    ASSERT_TRUE(Cut(w));
    w.Release();
    ASSERT_TRUE(w.RunUntil([&] { return !w.Ends().empty(); }, 3));
    EXPECT_EQ(w.Ends(), std::vector<bool>{true});
    auto& bomb = w.Get<Level::BombTriggerController>("Bomb");
    // At least one, not exactly one: each qualifying contact counts as a blast, and the falling
    // bomb may meet more than one. The sound count below is loose for the same reason.
    EXPECT_GE(bomb.ExplosionCount(), 1);
    EXPECT_TRUE(w.At("Bomb/Blast").ActiveSelf());
    EXPECT_FALSE(w.At("Bomb/Picture").ActiveSelf());
    EXPECT_TRUE(w.Get<snoot::Rigidbody>("Bomb").IsKinematic()) << "the bomb stops where it blew up";
    EXPECT_GE(w.CountSound("bomb"), 1);
}

TEST(HatchLevel, TheCutRopeFreesTheHatchWhichFallsOnTheMonster) {
    LevelWorld w;
    w.Play("hatch.json");
    EXPECT_TRUE(w.Get<snoot::Rigidbody>("Hatch").IsKinematic()) << "held before its first frame";
    w.Stick({0, 1});
    ASSERT_TRUE(Cut(w));
    w.Release();
    EXPECT_FALSE(w.Get<snoot::Rigidbody>("Hatch").IsKinematic());
    ASSERT_TRUE(w.RunUntil([&] { return !w.Ends().empty(); }, 3));
    EXPECT_EQ(w.Ends(), std::vector<bool>{true});
}

TEST(SpikesLevel, TheRodSlidesTheSpikesIntoTheMonster) {
    LevelWorld w;
    w.Play("spikes.json");
    w.Stick({0, 1});
    ASSERT_TRUE(w.RunUntil([&] { return w.Get<snoot::SpriteRenderer>("Rod/Picture").flipY; }, 2));
    w.Release();
    ASSERT_TRUE(w.RunUntil([&] { return !w.Ends().empty(); }, 2));
    EXPECT_EQ(w.Ends(), std::vector<bool>{true});
    // The level can be won while the spikes are still on their way, so they get another second to
    // reach the end of their slide at 1.8.
    w.Run(1);
    EXPECT_NEAR(w.At("Spikes").GetTransform().Position().x, 1.8f, 1e-3f);
}

struct RodTest : ::testing::Test {
    LevelWorld w;
    void SetUp() override { w.Play("rod_laser.json"); }
    Level::RodTriggerController& Rod() { return w.Get<Level::RodTriggerController>("Rod"); }
};

TEST_F(RodTest, ARodIsPulledOnceAndCallsItsListenersInOrder) {
    std::vector<std::string> heard;
    Rod().ActivateRod.Subscribe([&] { heard.push_back("first"); });
    Rod().ActivateRod.Subscribe([&] { heard.push_back("second"); });
    Rod().OnTriggerEnter(w.Thing("Interact", ObjectType::KillAll));  // only the nose tip pulls
    EXPECT_TRUE(heard.empty());
    Rod().OnTriggerEnter(w.Thing("Player"));
    Rod().OnTriggerEnter(w.Thing("Player"));  // a second touch: the volume is off
    // Exactly two entries show the order of subscription and also that the second touch called
    // nobody; a repeated pull would have left four.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(w.Get<snoot::SpriteRenderer>("Rod/Picture").flipY);
    EXPECT_FALSE(w.Get<snoot::BoxCollider>("Rod").Enabled());
    EXPECT_EQ(w.CountSound("rod_pull"), 1);
    EXPECT_TRUE(w.At("Laser/Ray").ActiveSelf()) << "the level's own listeners came first";
}

TEST_F(RodTest, ARodWithoutListenersStillFlipsAndClicks) {
    // This rod stands apart from the level's own and nothing subscribes to it. The level's rod is
    // never touched here, so the single rod_pull counted below belongs to this one.
    GameObject* rod = w.flow.engine.GetScene().Instantiate(w.Prefab("rod.json"), {30, 30, 0}, {});
    w.Frame();
    rod->GetComponent<Level::RodTriggerController>()->OnTriggerEnter(w.Thing("Player"));
    EXPECT_TRUE(
        rod->GetTransform().Find("Picture")->GetGameObject().GetComponent<snoot::SpriteRenderer>()->flipY);
    EXPECT_EQ(w.CountSound("rod_pull"), 1);
}

TEST_F(RodTest, APlatformGoesToWhereItsPointIsWhenTheRodIsPulled) {
    // The point is moved after the level has started but before the pull. A platform that had read
    // its target at the start would end at x 4.5, as in the level test above, and not at -3.
    w.At("PlatformTarget").GetTransform().SetPosition({-3, 2, 0});
    Rod().OnTriggerEnter(w.Thing("Player"));
    w.Run(1.2);
    Vec3 p = w.At("Platform").GetTransform().Position();
    EXPECT_NEAR(p.x, -3, 1e-3f);
    EXPECT_NEAR(p.y, 2, 1e-3f);
}

TEST(RopeTest, ACutRopeIsGoneAtTheEndOfTheFrameAndRaisesOnce) {
    LevelWorld w;
    w.Play("rope_anvil.json");
    auto& rope = w.Get<Level::RopeTrigger>("Rope");
    int raised = 0;
    rope.OnRodDestroy.Subscribe([&] { ++raised; });
    rope.OnTriggerEnter(w.Thing("Interact", ObjectType::KillAll));
    EXPECT_EQ(raised, 0);
    rope.OnTriggerEnter(w.Thing("Player"));
    // Both touches arrive before a frame has run, so the rope object still exists for the second
    // one. Only the component's own memory of the cut keeps the count at 1.
    rope.OnTriggerEnter(w.Thing("Player"));  // the same step: the rope is already going
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(w.CountSound("rope_cut"), 1);
    // Destruction is deferred: the cut rope can still be looked up until the next frame has run,
    // and At() throws after that.
    EXPECT_NO_THROW(w.At("Rope"));
    w.Frame();
    EXPECT_THROW(w.At("Rope"), std::runtime_error);
}

struct AnvilTest : ::testing::Test {
    LevelWorld w;
    Level::AnvilController* anvil = nullptr;
    void SetUp() override {
        w.Play("rope_anvil.json");
        anvil = &w.Get<Level::AnvilController>("Anvil");
    }
    // Reads the anvil that belongs to the level. The swinging anvils made in the tests below are
    // separate objects and are read through their own pointers.
    float X() { return w.At("Anvil").GetTransform().Position().x; }
};

TEST_F(AnvilTest, WithoutTheSwingTheAnvilHangsStillUntilTheCut) {
    w.Run(3);
    EXPECT_NEAR(X(), 2.2f, 1e-4f);
    EXPECT_NEAR(w.At("Anvil").GetTransform().Position().y, 2.5f, 1e-4f);
}

TEST_F(AnvilTest, ASwingingAnvilCutMidSwingDropsFromWhereItIs) {
    GameObject* swinging = w.flow.engine.GetScene().Instantiate(w.Prefab("anvil.json"), {2.2f, 5, 0}, {});
    auto* a = swinging->GetComponent<Level::AnvilController>();
    a->canMove = true;  // its swing starts before its first frame
    a->moveTime = 0.25f;
    a->firstMovePoint = &w.At("SwingLeft");
    a->secondMovePoint = &w.At("SwingRight");
    // This anvil hangs on the level's own rope, which the nose can reach, so one cut releases it
    // as well. The fields have to be set before the Frame() below, in which the component starts.
    a->ropeTrigger = &w.Get<Level::RopeTrigger>("Rope");
    w.Frame();
    ASSERT_TRUE(a->twink.IsActive());
    w.Stick({0, 1});  // the nose cuts the rope, in the middle of some leg of the swing
    ASSERT_TRUE(w.RunUntil([&] { return !a->twink.IsActive(); }, 2));
    w.Release();
    float x = swinging->GetTransform().Position().x;
    // The swing runs between x 1.2 and 3.2, so these bounds ask for a place strictly between the
    // ends. An anvil that jumped to either end when cut would fail here.
    EXPECT_GT(x, 1.21f);
    EXPECT_LT(x, 3.19f);
    w.Run(0.4);
    EXPECT_NEAR(swinging->GetTransform().Position().x, x, 0.02f) << "it drops straight from where it was";
    EXPECT_LT(swinging->GetTransform().Position().y, 4.5f);
}

TEST_F(AnvilTest, TheSwingGoesBackAndForthBetweenItsPoints) {
    GameObject* swinging = w.flow.engine.GetScene().Instantiate(w.Prefab("anvil.json"), {2.2f, 5, 0}, {});
    auto* a = swinging->GetComponent<Level::AnvilController>();
    a->canMove = true;
    a->moveTime = 0.5f;
    a->firstMovePoint = &w.At("SwingLeft");
    a->secondMovePoint = &w.At("SwingRight");
    std::vector<float> turns;  // x where the anvil turned round
    float last = 2.2f, direction = 0;
    for (int i = 0; i < 150; ++i) {
        w.Frame();
        float x = swinging->GetTransform().Position().x;
        float d = x - last;
        // Frames without real movement are skipped so that a standstill is not taken for a change
        // of direction. A direction of 0 means it has not moved yet. For x going 1.21, 1.2, 1.21
        // the step changes from -0.01 to +0.01, and the 1.2 held in last is recorded as the turn.
        if (std::fabs(d) > 1e-6f) {
            if (direction != 0 && (d > 0) != (direction > 0)) turns.push_back(last);
            direction = d;
        }
        last = x;
    }
    // Five legs fit into the run, with four turns between them, so asking for three leaves some
    // slack. From 2.2 the anvil goes to 1.2 first, which is why even turns are expected there and
    // odd ones at 3.2.
    ASSERT_GE(turns.size(), 3u) << "2.5 s of 0.5 s legs";
    for (size_t i = 0; i < turns.size(); ++i)
        EXPECT_NEAR(turns[i], i % 2 == 0 ? 1.2f : 3.2f, 1e-3f)
            << "turn " << i << ": first to the first point";
    // The swing moves the anvil while its body stays kinematic; only a cut hands it over to
    // gravity.
    EXPECT_TRUE(swinging->GetComponent<snoot::Rigidbody>()->IsKinematic());
}

struct BombTest : ::testing::Test {
    LevelWorld w;
    GameObject* bomb = nullptr;
    Level::BombTriggerController* controller = nullptr;
    void SetUp() override { w.Play("dog_only.json"); }
    // Call this before using bomb or controller, which are null until then. The flags are set
    // between Instantiate() and the first frame, so they are in place when the component starts.
    // The bomb has no rope and stands at (20, 20), where the tests hand it contacts directly.
    void MakeBomb(bool canMoveForStart, bool canExpToNoseInteract) {
        bomb = w.flow.engine.GetScene().Instantiate(w.Prefab("bomb.json"), {20, 20, 0}, {});
        controller = bomb->GetComponent<Level::BombTriggerController>();
        controller->canMoveForStart = canMoveForStart;
        controller->canExpToNoseInteract = canExpToNoseInteract;
        w.Frame();
    }
    bool Kinematic() { return bomb->GetComponent<snoot::Rigidbody>()->IsKinematic(); }
};

TEST_F(BombTest, WithoutARopeABombFreeFromTheStartFallsAtOnce) {
    MakeBomb(true, true);
    EXPECT_FALSE(Kinematic());
    w.Run(0.3);
    EXPECT_LT(bomb->GetTransform().Position().y, 19.8f);
}

TEST_F(BombTest, AHeldBombWithoutARopeStaysHeld) {
    MakeBomb(false, true);
    w.Run(0.3);
    EXPECT_TRUE(Kinematic());
    EXPECT_NEAR(bomb->GetTransform().Position().y, 20, 1e-4f);
}

TEST_F(BombTest, WhoSetsItOff) {
    MakeBomb(false, false);
    controller->OnTriggerEnter(w.Thing("Player"));
    controller->OnTriggerEnter(w.Thing("Untagged"));
    EXPECT_EQ(controller->ExplosionCount(), 0)
        << "the nose tip does nothing while canExpToNoseInteract is off";
    // The fence carries the Interact tag, which is enough to set the bomb off, as the next contact
    // shows. Its ScreenEdge component is what exempts it.
    snoot::BoxCollider& edge = w.Thing("Interact", ObjectType::ReturnedNose);
    edge.GetGameObject().AddComponent<Level::ScreenEdge>();
    controller->OnTriggerEnter(edge);
    EXPECT_EQ(controller->ExplosionCount(), 0) << "the screen's edge fence is there for the nose alone";
    controller->OnTriggerEnter(w.Thing("Interact", ObjectType::NonInteract));
    EXPECT_EQ(controller->ExplosionCount(), 1) << "anything tagged Interact does, whatever its type";
    EXPECT_FALSE(bomb->GetTransform().Find("Picture")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(bomb->GetTransform().Find("Blast")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(bomb->GetTransform()
                    .Find("Sparks")
                    ->GetGameObject()
                    .GetComponent<snoot::ParticleEffect>()
                    ->IsPlaying());
    EXPECT_EQ(w.CountSound("bomb"), 1);
}

TEST_F(BombTest, TheStarburstFadesWithItsSparksAndTheBlastStaysDeadly) {
    MakeBomb(false, true);
    auto& star = *bomb->GetTransform().Find("Blast")->GetGameObject().GetComponent<snoot::SpriteRenderer>();
    auto& sparks =
        *bomb->GetTransform().Find("Sparks")->GetGameObject().GetComponent<snoot::ParticleEffect>();
    controller->OnTriggerEnter(w.Thing("Player"));
    w.Frame();
    EXPECT_TRUE(star.Enabled());
    float early = star.color.a;
    EXPECT_GT(early, 0.9f);
    // Halfway through the sparks' lifetime the star has to be clearly fainter but not gone. The
    // bounds are wide, so they do not pin down the exact curve of the fade.
    w.Run(sparks.lifetime / 2);
    EXPECT_TRUE(star.Enabled());
    EXPECT_LT(star.color.a, early - 0.2f);
    EXPECT_GT(star.color.a, 0.1f);
    // Together with the half above this makes one and a half lifetimes, well past the end of the
    // sparks.
    w.Run(sparks.lifetime);
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_FALSE(star.Enabled()) << "no starburst is drawn after the blast";
    // Just the star's renderer is switched off at the end of the fade. Deactivating the whole
    // Blast object would take its deadly volume away too.
    EXPECT_TRUE(bomb->GetTransform().Find("Blast")->GetGameObject().ActiveSelf()) << "its volume stays";
    controller->OnTriggerEnter(w.Thing("Player"));
    w.Frame();
    EXPECT_TRUE(star.Enabled()) << "a second blast shows it again";
    EXPECT_GT(star.color.a, 0.9f);
}

TEST_F(BombTest, ALaterQualifyingContactBlowsItUpAgain) {
    // This bomb starts out falling, so the kinematic check after the first contact shows a real
    // change made by the blast.
    MakeBomb(true, true);
    controller->OnTriggerEnter(w.Thing("Player"));
    EXPECT_TRUE(Kinematic()) << "the blast stops the bomb";
    w.Run(1);  // the sparks die down
    controller->OnTriggerEnter(w.Thing("Player"));
    // Unlike a rod or a rope, a bomb is not used up by its first contact: the count and the sound
    // both go to 2. The pause above matters for the last check, because sparks still playing from
    // the first blast would make it pass without a second burst.
    EXPECT_EQ(controller->ExplosionCount(), 2);
    EXPECT_EQ(w.CountSound("bomb"), 2);
    EXPECT_TRUE(bomb->GetTransform()
                    .Find("Sparks")
                    ->GetGameObject()
                    .GetComponent<snoot::ParticleEffect>()
                    ->IsPlaying());
}

}  // namespace
