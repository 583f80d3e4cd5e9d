// The test levels themselves: every one loads, the busiest runs with everything in it, and a level is played
// by a script of stick lines as the headless runner plays one.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/mechanisms/level_world.h"

using NoseTest::LevelWorld;

namespace {

TEST(TestLevels, EveryFixtureLevelLoads) {
    LevelWorld w;
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(SNOOT_SOURCE_DIR) + "/tests/fixtures/levels")) {
        if (entry.path().extension() != ".json") continue;
        ++count;
        EXPECT_NO_THROW(w.LevelTemplate(entry.path().filename().string())) << entry.path();
    }
    EXPECT_GE(count, 15);
}

TEST(TestLevels, TheBusiestLevelRunsWithTheNoseGoingToAndFro) {
    LevelWorld w;
    w.Play("busy.json");
    w.flow.log->Clear();
    for (int cycle = 0; cycle < 8; ++cycle) {
        w.Stick({0, 1});
        w.Run(0.4);
        w.Release();
        w.Run(0.3);
    }
    EXPECT_TRUE(w.Ends().empty()) << "nothing on the nose's way ends the level";
    EXPECT_TRUE(w.flow.log->Errors().empty()) << w.flow.log->Errors().front();
    EXPECT_GE(w.CountSound("nose_return"), 8) << "each stretch bumps the bumper";
    EXPECT_GE(w.CountSound("monster_roar"), 8);
    EXPECT_GE(w.CountSound("chain_loop"), 2);
}

TEST(TestLevels, AScriptOfStickLinesPlaysALevel) {
    LevelWorld w;
    w.Play("rod_laser.json");
    w.RunScript("0.2 stick 0 1\n0.6 release\n", 2);
    EXPECT_EQ(w.Ends(), std::vector<bool>{true});
    EXPECT_THROW(w.At("Monster"), std::runtime_error) << "killed by the laser and gone";
}

}  // namespace
