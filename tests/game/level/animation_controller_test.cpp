// Character animation: each of the five operations plays its own animation, looping at normal speed on
// track 0, replacing what played; an unknown name changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/log.h>
#include <snoot/scene.h>
#include <snoot/skeleton.h>

#include "game/level/animation_controller.h"

using Level::AnimationController;

namespace {

// Builds a character with a skeleton and an animation controller in a real scene, then checks what
// track 0 holds after each operation. The controller's fields map its operations to animation
// names, and the names here differ from the field names, so a hard-coded name would fail. The
// skeleton data must know a name before it can be played.
struct Character {
    Character() {
        data.character = "dog";
        // "walk" belongs to none of the five operations, so it can play beforehand without being
        // mistaken for a result.
        data.animations = {"rest", "cheer", "sob", "scared", "noseless", "walk"};
        snoot::CodeTemplate scene("Dog", [this](snoot::GameObject& root) {
            auto* skeleton = root.AddComponent<snoot::SkeletonAnimation>();
            skeleton->skeletonData.asset = &data;
            anim = root.AddComponent<AnimationController>();
            anim->_skeletonAnimation = skeleton;
            anim->idle = "rest";
            anim->joy = "cheer";
            anim->cry = "sob";
            anim->fear = "scared";
            anim->idleWithoutNose = "noseless";
        });
        // Loading runs the lambda above, which fills in the controller pointer that the tests use.
        engine.GetScene().Load(scene);
    }
    const snoot::TrackEntry& Track() { return anim->_skeletonAnimation->Track(); }

    snoot::Engine engine;
    snoot::SkeletonData data;
    AnimationController* anim = nullptr;
};

// Pairs one operation with the animation name that the character's setup assigns to it.
struct OpCase {
    const char* name;
    std::function<void(AnimationController&)> play;
    const char* animation;
};

class Operations : public ::testing::TestWithParam<OpCase> {};

TEST_P(Operations, PlaysItsAnimationLoopingAtNormalSpeedReplacingTheTrack) {
    Character c;
    // Something else plays first, slowed down and not looping.
    snoot::TrackEntry* before = c.anim->_skeletonAnimation->SetAnimation(0, "walk", false);
    ASSERT_NE(before, nullptr);
    // Slow and not looping, so settings left over from the earlier track would show up in the
    // checks below.
    before->timeScale = 0.25f;
    GetParam().play(*c.anim);
    EXPECT_EQ(c.Track().animation, GetParam().animation);
    EXPECT_TRUE(c.Track().loop);
    EXPECT_FLOAT_EQ(c.Track().timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Five, Operations,
    ::testing::Values(OpCase{"Idle", [](AnimationController& a) { a.SetIdleAnim(); }, "rest"},
                      OpCase{"Joy", [](AnimationController& a) { a.SetJoyAnim(); }, "cheer"},
                      OpCase{"Cry", [](AnimationController& a) { a.SetCryAnim(); }, "sob"},
                      OpCase{"Fear", [](AnimationController& a) { a.SetFearAnim(); }, "scared"},
                      OpCase{"WithoutNose", [](AnimationController& a) { a.SetWithoutNoseAnim(); },
                             "noseless"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationController, AnUnknownAnimationLeavesTheCharacterAsItWasWithAnErrorLine) {
    Character c;
    // Attached before the calls, so it would also catch an error from the valid first one.
    snoot::LogCapture log(c.engine.GetLog());
    c.anim->SetJoyAnim();
    // A name absent from the skeleton data. The next call must leave "cheer" playing and log one
    // error that names "dance".
    c.anim->joy = "dance";
    c.anim->SetJoyAnim();
    EXPECT_EQ(c.Track().animation, "cheer");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("dance"), std::string::npos);
}

}  // namespace
