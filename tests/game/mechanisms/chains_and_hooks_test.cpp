// The shuttling chain device and the hook pair that moves a chain sideways.
#include <gtest/gtest.h>

#include <snoot/audio.h>

#include "game/level/global_sound_manager.h"
#include "game/mechanisms/chain_move_controller.h"
#include "game/mechanisms/chain_trigger_moving.h"
#include "game/mechanisms/hook_collision_controller.h"
#include "game/mechanisms/level_world.h"
#include "game/mechanisms/monster_and_enemy_trigger_controller.h"
#include "game/nose/nose_move.h"

using NoseTest::LevelWorld;
using snoot::GameObject;
using snoot::Vec3;

namespace {

TEST(HooksLevel, TheNoseBumpsTheLeftHookAndTheChainCrushesTheMonster) {
    LevelWorld w;
    w.Play("hooks.json");
    w.Stick({0, 1});
    auto& hook = w.At("HookPair/LeftHook");
    ASSERT_TRUE(w.RunUntil([&] { return hook.GetTransform().Position().x < -0.8f; }, 2))
        << "bumped, it slides";
    w.Release();
    ASSERT_TRUE(w.RunUntil([&] { return !w.Ends().empty(); }, 3));
    EXPECT_EQ(w.Ends(), std::vector<bool>{true});
    EXPECT_TRUE(w.Get<Level::MonsterAndEnemyTriggerController>("Monster").IsDead());
    w.Run(1);
    EXPECT_NEAR(hook.GetTransform().Position().x, -1.5f, 1e-3f);
    EXPECT_NEAR(w.At("HookPair/Chain").GetTransform().Position().x, -1.7f, 1e-3f);
}

TEST(ChainDeviceLevel, TheSawComesOverTheNoseAndTheLevelIsLost) {
    LevelWorld w;
    w.Play("chain_device.json");
    w.Run(1.4);  // the first leg brings the saw over the nose
    w.Stick({0, 1});
    ASSERT_TRUE(w.RunUntil([&] { return !w.Ends().empty(); }, 2));
    EXPECT_EQ(w.Ends(), std::vector<bool>{false});
    EXPECT_GE(w.CountSound("nose_die"), 1);
}

struct ChainDeviceTest : ::testing::Test {
    LevelWorld w;
    GameObject* device = nullptr;
    Level::ChainMoveController* chain = nullptr;
    void SetUp() override {
        w.Play("chain_device.json");
        w.At("ChainDevice").SetActive(false);  // the level's own device stays out of the way
    }
    // A second device, set up before its first frame.
    void Make(bool canMove) {
        device = w.flow.engine.GetScene().Instantiate(w.Prefab("chain_device.json"), {0, 6, 0}, {});
        chain = device->GetComponent<Level::ChainMoveController>();
        chain->canMove = canMove;
        chain->firstPoint = &w.At("SawLeft");
        chain->secondPoint = &w.At("SawRight");
        chain->moveTime = 1;
        chain->stopTime = 0.5f;
        chain->speed = 4;
    }
    float Spin() { return device->GetTransform().Find("Saw")->LocalEulerAngles().z; }
    bool Shown() { return device->GetTransform().Find("Chain")->GetGameObject().ActiveSelf(); }
    snoot::AudioSource& Rattle() {
        return *device->GetTransform().Find("Rattle")->GetGameObject().GetComponent<snoot::AudioSource>();
    }
    float X() { return device->GetTransform().Position().x; }
};

TEST_F(ChainDeviceTest, WithoutMovingItSpinsInPlaceForEverWithItsSound) {
    Make(false);
    w.Run(3);
    EXPECT_NEAR(X(), 0, 1e-5f);
    EXPECT_TRUE(chain->canRotate);
    EXPECT_GT(std::fmod(Spin(), 360.0f), 0.0f);
    float before = Spin();
    w.Run(0.2);  // ten physics steps of 4 degrees each
    EXPECT_NEAR(std::fmod(Spin() - before + 360.0f, 360.0f), 40, 1e-2f);
    EXPECT_TRUE(Rattle().IsPlaying());
    EXPECT_EQ(w.CountSound("chain_loop"), 1) << "a looping sound, started once";
}

TEST_F(ChainDeviceTest, TheCycleShowsItsPartTowardsTheFirstPointAndPausesAtEachEnd) {
    Make(true);
    struct Sample {
        double at;  // seconds after the device's first frame
        float x;
        bool rotating, shown;
    } samples[] = {
        {0.5, -999, true, true},     // the first leg, from where it stands to the first point
        {1.2, -0.92f, false, true},  // pausing at the first point
        {2.0, -999, true, false},    // towards the second point
        {2.7, 2.5f, false, false},   // pausing there
        {3.5, -999, true, true},     // back towards the first
    };
    w.Frame();
    double start = w.flow.engine.GetTime().time;
    for (auto& s : samples) {
        while (w.flow.engine.GetTime().time - start < s.at) w.Frame();
        SCOPED_TRACE(s.at);
        EXPECT_EQ(chain->canRotate, s.rotating);
        EXPECT_EQ(Shown(), s.shown);
        if (s.x > -100) {
            EXPECT_NEAR(X(), s.x, 1e-3f);
        }
        EXPECT_EQ(Rattle().IsPlaying(), s.rotating) << "the sound plays while it spins, and stops in a pause";
    }
}

TEST_F(ChainDeviceTest, WithTheSoundOffAPlayingRattleLastsUntilThePauseAndIsNotRestarted) {
    Make(true);
    w.Run(0.5);
    ASSERT_TRUE(Rattle().IsPlaying());
    int started = w.CountSound("chain_loop");
    w.flow.Sound().SetSoundState(false);
    w.Run(0.3);
    EXPECT_TRUE(Rattle().IsPlaying()) << "still playing, silenced by the master volume";
    w.Run(0.6);  // the pause at the first point
    EXPECT_FALSE(Rattle().IsPlaying());
    w.Run(0.8);  // spinning again towards the second point
    EXPECT_TRUE(chain->canRotate);
    EXPECT_FALSE(Rattle().IsPlaying());
    EXPECT_EQ(w.CountSound("chain_loop"), started);
}

TEST_F(ChainDeviceTest, AnInactiveDeviceEndsItsCycleForGood) {
    Make(true);
    w.Run(1.2);  // pausing at the first point
    ASSERT_FALSE(chain->canRotate);
    device->SetActive(false);
    w.Run(1);
    device->SetActive(true);
    w.Run(3);
    EXPECT_FALSE(chain->canRotate);
    EXPECT_NEAR(X(), -0.92f, 1e-3f);
}

struct HookTest : ::testing::Test {
    LevelWorld w;
    void SetUp() override { w.Play("hooks.json"); }
    Level::HookCollisionController& Hook(const char* side) {
        return w.Get<Level::HookCollisionController>(std::string("HookPair/") + side + "Hook");
    }
    snoot::Collision Bump(const char* tag = "Player") {
        return snoot::Collision{&w.Thing(tag).GetGameObject()};
    }
};

TEST_F(HookTest, OnlyTheNoseTipBumpsAHook) {
    int raised = 0;
    Hook("Left").OnHockActivate.Subscribe([&] { ++raised; });
    Hook("Left").OnCollisionEnter(Bump("Interact"));
    w.Run(1);
    EXPECT_EQ(raised, 0);
    EXPECT_NEAR(w.At("HookPair/LeftHook").GetTransform().Position().x, -0.7f, 1e-4f);
}

TEST_F(HookTest, EveryBumpStartsAMoveAndRaisesAtItsEnd) {
    int raised = 0;
    Hook("Left").OnHockActivate.Subscribe([&] { ++raised; });
    Hook("Left").OnCollisionEnter(Bump());
    w.Run(0.3);
    Hook("Left").OnCollisionEnter(Bump());  // before it arrived: a second tween to the same target
    w.Run(0.4);
    EXPECT_EQ(raised, 1);
    w.Run(0.3);
    EXPECT_EQ(raised, 2);
    EXPECT_NEAR(w.At("HookPair/LeftHook").GetTransform().Position().x, -1.5f, 1e-3f);
}

TEST_F(HookTest, BothHooksQuicklyGiveTheChainTwoOverlappingMoves) {
    Hook("Left").OnCollisionEnter(Bump());
    w.Run(0.1);
    Hook("Right").OnCollisionEnter(Bump());
    w.Run(0.55);  // the left hook has arrived: the chain heads left
    float afterLeft = w.At("HookPair/Chain").GetTransform().Position().x;
    EXPECT_LT(afterLeft, 0.5f);
    w.Run(0.1);  // the right hook arrives too: a second tween runs alongside the first
    EXPECT_GE(w.flow.engine.GetTweens().ActiveCount(), 2u);
    w.Run(1);
    float x = w.At("HookPair/Chain").GetTransform().Position().x;
    EXPECT_TRUE(std::fabs(x - -1.7f) < 1e-3f || std::fabs(x - 2.7f) < 1e-3f) << "one of the two wins: " << x;
}

}  // namespace
