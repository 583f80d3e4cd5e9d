// Shipped levels played with their recorded solutions, watched contact by contact: a rope hears each
// object that comes to overlap it once for as long as the overlap lasts, and each bomb goes off once.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include <snoot/prefs_store.h>
#include <snoot/script.h>
#include <snoot/ui.h>

#include "game/mechanisms/bomb_trigger_controller.h"
#include "game/mechanisms/rope_trigger.h"
#include "game/shipped_game.h"

namespace {

// Counts, on its object, the overlaps that start while the same overlap is already going on.
struct OverlapWatch : snoot::Component {
    SNOOT_COMPONENT("Tests.OverlapWatch")
  public:
    std::map<const snoot::GameObject*, int> inside;
    std::vector<std::string>* repeats = nullptr;  // outlives the rope, which a cut destroys
    void OnTriggerEnter(snoot::BoxCollider& other) override {
        if (inside[&other.GetGameObject()]++ > 0)
            repeats->push_back(GetGameObject().Name() + " heard " + other.GetGameObject().Name() + " again");
    }
    void OnTriggerExit(snoot::BoxCollider& other) override { --inside[&other.GetGameObject()]; }
};

class SolutionContacts : public ::testing::TestWithParam<const char*>, protected ShippedGame {};

TEST_P(SolutionContacts, RopesHearEachOverlapOnceAndEachBombGoesOffOnce) {
    const int level = ShippedLevelIndex(GetParam());
    ASSERT_GE(level, 0) << GetParam() << " is not in the level list";
    std::string error;
    ASSERT_TRUE(StartLevel(level, &error)) << error;

    std::vector<std::string> repeats;
    size_t ropes = 0;
    for (Level::RopeTrigger* rope : engine.GetScene().FindObjectsOfType<Level::RopeTrigger>()) {
        rope->GetGameObject().AddComponent<OverlapWatch>()->repeats = &repeats;
        ++ropes;
    }
    auto bombs = engine.GetScene().FindObjectsOfType<Level::BombTriggerController>(true);
    std::vector<snoot::Ref<Level::BombTriggerController>> bombRefs(bombs.begin(), bombs.end());

    // The script, the end of the level, the removal of what died, and the end screen.
    ASSERT_TRUE(PlayScript(ShippedSolution(level), 8, &error)) << error;

    size_t bombSounds = 0;
    bool won = false;
    for (auto& e : events) {
        if (e["event"] == "sound" && e["clip"].get<std::string>().find("bomb") != std::string::npos)
            ++bombSounds;
        if (e["event"] == "level_end" && e["win"].get<bool>()) won = true;
    }
    EXPECT_TRUE(won) << "level " << level;
    size_t exploded = 0;
    for (auto& b : bombRefs) {
        if (!b) continue;
        EXPECT_LE(b->ExplosionCount(), 1) << "level " << level << ": " << b->GetGameObject().Name();
        exploded += b->ExplosionCount() > 0;
    }
    EXPECT_EQ(bombSounds, exploded) << "level " << level;
    EXPECT_GT(ropes + bombRefs.size(), 0u) << "level " << level << " has nothing to watch";
    EXPECT_TRUE(repeats.empty()) << "level " << level << ": " << ::testing::PrintToString(repeats);
}

// The level files of "Level 2" (ropes over anvils), "Level 10" and "Level 20" (bombs) as first shipped.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, SolutionContacts, ::testing::Values("level01", "level09", "level19"));

}  // namespace
