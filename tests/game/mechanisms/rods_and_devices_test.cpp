// Rods, ropes and the devices they release, played in test levels with the nose and unit by unit.
#include <gtest/gtest.h>

#include <snoot/render.h>

#include "game/mechanisms/level_world.h"
#include "game/mechanisms/monster_and_enemy_trigger_controller.h"
#include "game/mechanisms/rod_trigger_controller.h"

using NoseTest::LevelWorld;
using snoot::Vec3;

namespace {

TEST(RodLaserLevel, TheNosePullsTheRodThePlatformSlidesTheLaserKillsTheMonsterAndTheLevelIsWon) {
    LevelWorld w;
    w.Play("rod_laser.json");
    EXPECT_FALSE(w.At("Laser/Ray").ActiveSelf());
    w.Stick({0, 1});
    ASSERT_TRUE(w.RunUntil([&] { return w.Get<snoot::SpriteRenderer>("Rod/Picture").flipY; }, 2));
    w.Release();
    w.Run(1.5);
    EXPECT_TRUE(w.At("Laser/Ray").ActiveSelf());
    Vec3 platform = w.At("Platform").GetTransform().Position();
    EXPECT_NEAR(platform.x, 4.5f, 1e-3f);
    EXPECT_TRUE(w.Get<Level::MonsterAndEnemyTriggerController>("Monster").IsDead());
    EXPECT_EQ(w.Ends(), std::vector<bool>{true});
    EXPECT_EQ(w.CountSound("rod_pull"), 1);
    EXPECT_EQ(w.CountSound("monster_kill"), 1);
    w.Run(1);
    EXPECT_EQ(w.flow.ActiveScreen(), "EndGameCanvas");
}

}  // namespace
