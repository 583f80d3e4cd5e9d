// Monsters, enemies and pizza slices: what kills them, what they count, their sounds and their clouds.
#include <gtest/gtest.h>

#include <snoot/physics.h>

#include "game/level/global_sound_manager.h"
#include "game/level/level_global_state_controller.h"
#include "game/level/level_local_state_controller.h"
#include "game/mechanisms/level_world.h"
#include "game/mechanisms/monster_and_enemy_trigger_controller.h"
#include "game/mechanisms/pizza_trigger.h"

using Level::MonsterAndEnemyTriggerController;
using Level::ObjectType;
using NoseTest::LevelWorld;

namespace {

// Plays monster, enemy and pizza levels and checks deaths, win counts, sounds and clouds. Contacts
// with a monster or enemy are passed straight to the controller's handlers, with w.Thing supplying
// a collider of the wanted tag and type, while pizza slices are taken by a nose steered with
// w.Stick. Count reads the win counter from the level's singleton, and w.Ends lists the results so
// far, true for a win and false for a loss. Delayed effects show up only once w.Run has moved the
// game on.
struct MonstersLevel : ::testing::Test {
    LevelWorld w;
    void SetUp() override { w.Play("monsters.json"); }
    MonsterAndEnemyTriggerController& Monster() { return w.Get<MonsterAndEnemyTriggerController>("Monster"); }
    MonsterAndEnemyTriggerController& Enemy() { return w.Get<MonsterAndEnemyTriggerController>("Enemy"); }
    snoot::BoxCollider& Deadly(ObjectType t = ObjectType::KillAll) { return w.Thing("Interact", t); }
    int Count() { return Level::LevelLocalStateController::Instance()->WinObjectsCount(); }
};

TEST_F(MonstersLevel, HarmlessTypesAndOtherTagsDoNothing) {
    Monster().OnTriggerEnter(w.Thing("Interact", ObjectType::ReturnedNose));
    Monster().OnCollisionEnter(
        snoot::Collision{&w.Thing("Interact", ObjectType::NonInteract).GetGameObject()});
    // The type is deadly here and the tag is wrong, so this contact shows that KillAll alone does
    // not kill.
    Monster().OnTriggerEnter(w.Thing("Player", ObjectType::KillAll));
    Enemy().OnTriggerEnter(w.Thing("Interact", ObjectType::ReturnedNose));
    w.Run(2);
    EXPECT_FALSE(Monster().IsDead());
    EXPECT_FALSE(Enemy().IsDead());
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(w.Ends().empty());
}

TEST(MonstersLevelAlone, ADeadlyHitKillsAMonsterOnceAndCountsIt) {
    for (ObjectType deadly : {ObjectType::KillAll, ObjectType::MonsterAndEnemyKill}) {
        // A new world for each type, because the round ends with the monster destroyed.
        LevelWorld fresh;
        fresh.Play("monsters.json");
        auto& monster = fresh.Get<MonsterAndEnemyTriggerController>("Monster");
        monster.OnTriggerEnter(fresh.Thing("Interact", deadly));
        // A direct call gets past the collider that the first hit switched off, so the controller
        // itself has to ignore the repeat; otherwise the count and the kill sound would both reach
        // 2.
        monster.OnCollisionEnter(
            snoot::Collision{&fresh.Thing("Interact", deadly).GetGameObject()});  // same step
        EXPECT_TRUE(monster.IsDead());
        EXPECT_EQ(Level::LevelLocalStateController::Instance()->WinObjectsCount(), 1);
        EXPECT_EQ(fresh.CountSound("monster_kill"), 1);
        EXPECT_TRUE(fresh.Get<snoot::ParticleEffect>("Monster/Splat").IsPlaying());
        EXPECT_FALSE(fresh.At("Monster/Picture").ActiveSelf());
        EXPECT_FALSE(fresh.Get<snoot::BoxCollider>("Monster").Enabled());
        // The roars heard up to the death are the baseline. The runs below add 4.6 s, more than
        // two roar periods of 2 s, so a timer left running would raise the number.
        int roars = fresh.CountSound("monster_roar");
        fresh.Run(1.4);
        EXPECT_NO_THROW(fresh.At("Monster")) << "still there just before 1.5 s";
        fresh.Run(0.2);
        EXPECT_THROW(fresh.At("Monster"), std::runtime_error) << "gone 1.5 s after its death";
        fresh.Run(3);
        EXPECT_EQ(fresh.CountSound("monster_roar"), roars) << "no roar after death";
    }
}

TEST_F(MonstersLevel, AMonsterRoarsEveryRoarDelay) {
    // Roars fall at 2 s and 4 s; the extra 0.1 s keeps the second clear of the rounding of frame
    // times.
    w.Run(4.1);  // rorDelay 2, first roar one period after the start
    EXPECT_EQ(w.CountSound("monster_roar"), 2);
}

TEST_F(MonstersLevel, AKilledEnemyLosesTheLevelWithItsOwnCry) {
    // The same type that scores a point on a monster loses the level on an enemy and leaves the
    // counter at 0.
    Enemy().OnTriggerEnter(Deadly(ObjectType::MonsterAndEnemyKill));
    EXPECT_EQ(w.Ends(), std::vector<bool>{false});
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(w.CountSound("monster_kill"), 0);
    EXPECT_EQ(w.CountSound("enemy_cry"), 1) << "the loss is heard, not only seen";
    EXPECT_TRUE(w.Get<snoot::ParticleEffect>("Enemy/Puff").IsPlaying());
    EXPECT_FALSE(w.At("Enemy/Picture").ActiveSelf());
    w.Run(1.6);
    EXPECT_THROW(w.At("Enemy"), std::runtime_error);
}

TEST_F(MonstersLevel, TheLastWinObjectWinsBeforeTheDeathParticlePlays) {
    Level::LevelLocalStateController::Instance()->AddWinObject();  // one of two already counted
    std::vector<bool> particleAtTheWin;
    auto& broadcast = Level::LevelGlobalStateController::Instance()->endLevelWinCondition;
    // The listener samples the particle during the broadcast. A check made after OnTriggerEnter
    // returns would find it playing whichever came first.
    broadcast.Subscribe(
        [&](bool) { particleAtTheWin.push_back(w.Get<snoot::ParticleEffect>("Monster/Splat").IsPlaying()); });
    Monster().OnTriggerEnter(Deadly());
    EXPECT_EQ(w.Ends(), std::vector<bool>{true});
    EXPECT_EQ(particleAtTheWin, std::vector<bool>{false});
    EXPECT_TRUE(w.Get<snoot::ParticleEffect>("Monster/Splat").IsPlaying());
}

TEST_F(MonstersLevel, APizzaSliceCountsInAMonstersLevel) {
    w.Stick({0, 1});
    ASSERT_TRUE(w.RunUntil([&] { return Count() == 1; }, 2)) << "the nose takes the slice on its way up";
    EXPECT_EQ(w.CountSound("pizza_take"), 1);
    EXPECT_FALSE(w.At("PizzaSlice/Picture").ActiveSelf());
    EXPECT_TRUE(w.Get<snoot::ParticleEffect>("PizzaSlice/Crumbs").IsPlaying());
    w.Release();
    // The slice was the first of the two win objects, so this death is the second and wins.
    Monster().OnTriggerEnter(Deadly());
    EXPECT_EQ(w.Ends(), std::vector<bool>{true});
    w.Run(1.6);
    EXPECT_THROW(w.At("PizzaSlice"), std::runtime_error);
}

TEST_F(MonstersLevel, WithTheSoundOffNoRoarDeathOrTakeIsHeard) {
    w.flow.Sound().SetSoundState(false);
    w.Stick({0, 1});
    ASSERT_TRUE(w.RunUntil([&] { return Count() == 1; }, 2));
    w.Release();
    // Long enough for two roars, which would be heard if the switch did not silence them.
    w.Run(4.1);
    Monster().OnTriggerEnter(Deadly());
    EXPECT_TRUE(Monster().IsDead());
    Enemy().OnTriggerEnter(Deadly(ObjectType::MonsterAndEnemyKill));
    EXPECT_EQ(w.CountSound("monster_roar") + w.CountSound("monster_kill") + w.CountSound("pizza_take") +
                  w.CountSound("enemy_cry"),
              0);
    // Slice and monster make the win; the enemy's death afterwards still broadcasts a loss, so one
    // end does not block the next.
    EXPECT_EQ(w.Ends(), (std::vector<bool>{true, false}));
}

TEST_F(MonstersLevel, TheLevelEndHidesTheCloudsOfLivingAndDeadCharacters) {
    Monster().OnTriggerEnter(Deadly());
    w.Run(1.6);  // the monster is gone; its cloud stays
    ASSERT_THROW(w.At("Monster"), std::runtime_error);
    EXPECT_TRUE(w.At("MonsterCloud").ActiveSelf());
    Level::LevelLocalStateController::Instance()->Lose();
    EXPECT_FALSE(w.At("MonsterCloud").ActiveSelf());
    EXPECT_FALSE(w.At("EnemyCloud").ActiveSelf());
    EXPECT_FALSE(Enemy().IsDead()) << "the living enemy itself is unchanged";
    // Shown again by hand: a cloud still listening would be hidden by the second Lose.
    w.At("EnemyCloud").SetActive(true);
    Level::LevelLocalStateController::Instance()->Lose();
    EXPECT_TRUE(w.At("EnemyCloud").ActiveSelf()) << "a cloud reacts to the first end only";
    Enemy().OnTriggerEnter(Deadly());
    EXPECT_TRUE(Enemy().IsDead()) << "and the character can still be killed";
}

TEST(PizzaLevel, TheNoseTakesBothSlicesAndWins) {
    LevelWorld w;
    w.Play("pizza.json");
    w.Stick({0, 1});
    // Waiting for the end rather than for a count shows that two slices are enough to win this
    // level.
    ASSERT_TRUE(w.RunUntil([&] { return !w.Ends().empty(); }, 3));
    EXPECT_EQ(w.Ends(), std::vector<bool>{true});
    EXPECT_EQ(w.CountSound("pizza_take"), 2);
    EXPECT_FALSE(w.Get<snoot::BoxCollider>("First").Enabled());
    EXPECT_FALSE(w.Get<snoot::BoxCollider>("Second").Enabled());
    w.Release();
    w.Run(1.2);
    EXPECT_EQ(w.flow.ActiveScreen(), "EndGameCanvas");
}

}  // namespace
