// Shipped levels played the wrong way round: a step skipped must not win. The bomb level's gate has to be
// lifted by its rod first; a bomb that goes off against the shut gate is too far above the monster to kill
// it.
#include <gtest/gtest.h>

#include "game/shipped_game.h"

namespace {

class LevelShortcuts : public ::testing::Test, protected ShippedGame {
  protected:
    int Sounds(const char* clip) const {
        int n = 0;
        for (auto& e : events) n += e["event"] == "sound" && e["clip"] == clip;
        return n;
    }
    int Ends() const {
        int n = 0;
        for (auto& e : events) n += e["event"] == "level_end";
        return n;
    }
};

TEST_F(LevelShortcuts, TheBombLevelIsNotWonThroughTheShutGate) {
    const int level = ShippedLevelIndex("level35");  // wherever the list holds it
    ASSERT_GE(level, 0);
    std::string error;
    ASSERT_TRUE(StartLevel(level, &error)) << error;
    // The nose lets go just before the bang, so it is out of the blast and only the monster could die.
    ASSERT_TRUE(
        PlayScript(std::string(SNOOT_SOURCE_DIR) + "/tests/fixtures/levels/level35_gate_shut.txt", 6, &error))
        << error;
    EXPECT_EQ(Sounds("rod_pull"), 0) << "the gate stayed shut";
    EXPECT_EQ(Sounds("bomb"), 1) << "the bomb went off against the gate";
    EXPECT_EQ(Sounds("monster_kill"), 0);
    EXPECT_EQ(Ends(), 0) << "neither won nor lost";
}

}  // namespace
