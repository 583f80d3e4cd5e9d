/*
 * Checks that a skeleton character rejects unknown animation and skin names without changing
 * state, scales track time by the entry's speed, and keeps a skin chosen before it first wakes.
 */
#include <gtest/gtest.h>

#include <snoot/engine.h>
#include <snoot/skeleton.h>

using namespace snoot;

namespace {

struct SkeletonTest : ::testing::Test {
    Engine engine;
    SkeletonData data;
    SkeletonAnimation* character = nullptr;
    void SetUp() override {
        data.character = "dog";
        data.animations = {"idle", "win"};
        SkinPalette plain, spotty;
        plain.name = "default";
        spotty.name = "spotty";
        data.skins = {plain, spotty};
        GameObject* o = engine.GetScene().CreateObject("Dog");
        // Inactive while it is set up, so that the component wakes with its data and starting
        // animation in place. Each test activates it when ready.
        o->SetActive(false);
        character = o->AddComponent<SkeletonAnimation>();
        character->skeletonData.asset = &data;
        character->startingAnimation = "idle";
    }
};

TEST_F(SkeletonTest, UnknownNamesLogOneLineAndChangeNothing) {
    character->GetGameObject().SetActive(true);
    // Capture starts after activation, so the exact comparison below covers only the two failed
    // calls.
    LogCapture log(engine.GetLog());
    EXPECT_EQ(character->SetAnimation(0, "fly", true), nullptr);
    EXPECT_FALSE(character->SetSkin("golden"));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Animation not found: fly", "Skin not found: golden"}));
    EXPECT_EQ(character->Track().animation, "idle");
    EXPECT_EQ(character->SkinName(), "default");
    TrackEntry* entry = character->SetAnimation(0, "win", false);
    ASSERT_NE(entry, nullptr);
    entry->timeScale = 2;
    for (int i = 0; i < 5; ++i) engine.Frame(0.1);  // half a second at twice the speed
    EXPECT_NEAR(character->Track().time, 1.0f, 1e-5f);
}

TEST_F(SkeletonTest, ASkinSetBeforeTheFirstWakeIsKept) {
    EXPECT_TRUE(character->SetSkin("spotty"));
    // Waking would otherwise pick "default", as the test above shows; it must not overwrite an
    // earlier choice.
    character->GetGameObject().SetActive(true);
    EXPECT_EQ(character->SkinName(), "spotty");
}

}  // namespace
