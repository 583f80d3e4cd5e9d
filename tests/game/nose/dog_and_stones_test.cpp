// The dog's fall and death, and the stones that bounce back from the nose.
#include <gtest/gtest.h>

#include <snoot/physics.h>

#include "game/mechanisms/dog_fall_controller.h"
#include "game/nose/nose_fixture.h"
#include "game/nose/object_type_info.h"
#include "game/nose/stone_collider_controller.h"

using Level::ObjectType;
using NoseTest::LevelWorld;
using snoot::GameObject;
using snoot::Vec3;

namespace {

// Runs small levels in a LevelWorld and judges them by the recorded endings (true for a win, false
// for a loss), the sounds counted and the state of the objects. Some tests steer the nose or let
// physics make the contact. Others call the dog's or the stone's contact handler directly with a
// made-up object, which fixes the type, tag or impulse exactly. Checks placed straight after such
// a call see its immediate effect, as no time is run in between.
struct DogFallLevel : ::testing::Test {
    LevelWorld w;
    void SetUp() override { w.Play("dog_fall.json"); }
    snoot::Rigidbody& DogBody() { return w.Get<snoot::Rigidbody>("Dog"); }
    Level::NoseMove& Nose() { return w.Get<Level::NoseMove>("Dog/NoseAnchor/Nose"); }
    void PullTheRod() {
        w.Stick({0, 1});
        // A kinematic body is not moved by gravity, so the switch to a dynamic one marks the
        // moment the rod lets the dog go. The stick is held until then.
        ASSERT_TRUE(w.RunUntil([&] { return !DogBody().IsKinematic(); }, 2));
        w.Release();
    }
};

TEST_F(DogFallLevel, TheRodDropsTheDogOnTheSpikesAndTheLevelIsLost) {
    EXPECT_TRUE(DogBody().IsKinematic());
    PullTheRod();
    EXPECT_TRUE(Nose().NoseReturned()) << "the fall makes the nose's last return";
    EXPECT_EQ(w.CountSound("dog_fall"), 1);
    ASSERT_TRUE(w.RunUntil([&] { return !w.Ends().empty(); }, 3));
    // Comparing the whole list checks the count as well as the result: a second ending would fail
    // here too.
    EXPECT_EQ(w.Ends(), std::vector<bool>{false});
    EXPECT_FALSE(w.At("Dog/Picture").ActiveSelf());
    EXPECT_FALSE(w.At("Dog/NoseAnchor").ActiveSelf());
    EXPECT_TRUE(w.Get<snoot::ParticleEffect>("Dog/Poof").IsPlaying());
    EXPECT_FALSE(w.Get<snoot::BoxCollider>("Dog").Enabled()) << "the dog dies once";
    // The dog's remains stay in the level for another second and a half, and no further ending may
    // be recorded.
    w.Run(1.5);
    EXPECT_EQ(w.Ends().size(), 1u);
}

TEST_F(DogFallLevel, AFallWithoutDeathEndsTheReturnAndTheNoseStretchesAgain) {
    // Switched off before the rod is pulled, so the fall meets nothing deadly and the dog's life
    // after landing can be examined.
    w.At("Spikes").SetActive(false);
    PullTheRod();
    w.Run(2);  // the dog lands on the floor below
    EXPECT_TRUE(w.Ends().empty());
    EXPECT_LT(w.At("Dog").GetTransform().Position().y, -4.5f);
    EXPECT_FALSE(w.At("Dog/NoseAnchor/Nose/Model").ActiveSelf()) << "the last return hid the model";
    EXPECT_EQ(w.Get<snoot::SkeletonAnimation>("Dog/Picture").Track().animation, "cry");
    EXPECT_TRUE(Nose().CanMove()) << "the fall itself does not stop the stick";
    w.Stick({0, 1});
    w.Run(0.3);
    // A trail of more than two points shows that the nose is really stretching, not merely allowed
    // to.
    EXPECT_GT(w.Get<Level::LineRenderDrawer>("Dog/NoseAnchor/Nose").GetPoints().size(), 2u);
}

struct DogDeathTest : NoseTest::NoseFixture {
    snoot::BoxCollider& Thing(ObjectType type) {
        GameObject* o = w.flow.engine.GetScene().CreateObject("Thing");
        o->SetTag("Interact");
        // Far from the dog, so the only contact is the one a test reports by hand or brings about
        // by moving the thing.
        o->GetTransform().SetPosition({40, 40, 0});
        o->AddComponent<Level::ObjectTypeInfo>()->type = type;
        return *o->AddComponent<snoot::BoxCollider>();
    }
};

TEST_F(DogDeathTest, OnlyAFatalObjectKillsADogWithoutARod) {
    auto& dog = w.Get<Level::DogFallController>("Dog");
    for (ObjectType t : {ObjectType::MonsterAndEnemyKill, ObjectType::ReturnedNose, ObjectType::NonInteract})
        dog.OnTriggerEnter(Thing(t));
    w.Run(0.1);
    EXPECT_TRUE(w.At("Dog/Picture").ActiveSelf());
    EXPECT_TRUE(w.Ends().empty());
    EXPECT_TRUE(w.Get<snoot::Rigidbody>("Dog").IsKinematic()) << "no rod: the dog never falls";
    dog.OnTriggerEnter(Thing(ObjectType::KillAll));
    // No time passes between the two calls, so the first has to mark the dog as dead at once.
    // Otherwise the list below would hold two losses.
    dog.OnTriggerEnter(Thing(ObjectType::KillAll));  // a second fatal contact of the same step
    EXPECT_FALSE(w.At("Dog/Picture").ActiveSelf());
    EXPECT_EQ(w.Ends(), std::vector<bool>{false});
}

TEST_F(DogDeathTest, AFatalObjectMovedOntoTheDogKillsIt) {
    GameObject* blade = &Thing(ObjectType::KillAll).GetGameObject();
    // Here physics itself must report the overlap. As a trigger the blade does not push the dog,
    // and as a kinematic body it stays where it is put instead of falling.
    blade->GetComponent<snoot::BoxCollider>()->SetTrigger(true);
    blade->AddComponent<snoot::Rigidbody>()->SetKinematic(true);
    w.Run(0.1);
    // The blade has already been simulated at its distant place, so this move makes a fresh
    // overlap for the trigger to report.
    blade->GetTransform().SetPosition(w.At("Dog").GetTransform().Position() + Vec3{0, 0.6f, 0});
    w.Run(0.1);
    EXPECT_EQ(w.Ends(), std::vector<bool>{false});
    EXPECT_FALSE(w.At("Dog/NoseAnchor").ActiveSelf());
}

// A stone on a floor, and a box tagged "Player" dropped onto it: a real contact with a real impulse.
struct StoneTest : ::testing::Test {
    LevelWorld w;
    GameObject* stone = nullptr;
    Level::StoneColliderController* controller = nullptr;
    void SetUp() override {
        w.Play("dog_only.json");
        snoot::Scene& scene = w.flow.engine.GetScene();
        GameObject* floor = scene.CreateObject("StoneFloor");
        floor->GetTransform().SetPosition({20, 0, 0});
        floor->AddComponent<snoot::BoxCollider>()->SetSize({10, 1, 1});
        // The floor is one unit thick around y 0, so its top is at 0.5 and the stone's centre
        // starts 0.35 above it.
        stone = scene.Instantiate(w.Prefab("stone.json"), {20, 0.85f, 0}, {});
        controller = stone->GetComponent<Level::StoneColliderController>();
        w.Run(0.5);  // the stone settles
    }
    // Makes a collision report without any contact: the bumper has only a tag, no body or
    // collider. Any change in the stone's velocity is then the handler's own doing.
    snoot::Collision Bump(const char* tag, Vec3 impulse) {
        GameObject* o = w.flow.engine.GetScene().CreateObject("Bumper");
        o->SetTag(tag);
        return snoot::Collision{o, nullptr, impulse};
    }
    Vec3 Velocity() { return stone->GetComponent<snoot::Rigidbody>()->Velocity(); }
};

TEST_F(StoneTest, APlayerBumpPushesTheStoneAgainstTheReportedImpulse) {
    controller->force = 3;
    controller->OnCollisionEnter(Bump("Player", {-1, 0, 0}));  // the nose was pushed to the left
    // The reported impulse is what the other object received, so the stone gets the opposite: -1
    // times -3 gives 3, and divided by the mass this is a speed of 1.5 to the right.
    EXPECT_NEAR(Velocity().x, 3.0f / 2.0f, 0.05f) << "impulse 3 on a stone of mass 2";
    EXPECT_FALSE(controller->CanImpulse());
}

TEST_F(StoneTest, TheCooldownLetsOneBumpInEveryOneAndAHalfSeconds) {
    controller->OnCollisionEnter(Bump("Player", {-1, 0, 0}));
    w.Run(1);
    // The first push is wiped out so that any speed found afterwards could only come from the
    // second bump.
    stone->GetComponent<snoot::Rigidbody>()->SetVelocity({});
    controller->OnCollisionEnter(Bump("Player", {-1, 0, 0}));
    EXPECT_NEAR(Velocity().x, 0, 1e-4f) << "a second bump within 1.5 s does nothing";
    EXPECT_EQ(w.CountSound("stone"), 1) << "and makes no second knock";
    // This brings the time since the first bump to 1.6 s. The ignored bump came only 0.6 s ago, so
    // the stone being ready again shows that it did not restart the cooldown.
    w.Run(0.6);
    EXPECT_TRUE(controller->CanImpulse());
    controller->OnCollisionEnter(Bump("Player", {0, -1, 0}));
    EXPECT_GT(Velocity().y, 0.5f);
}

TEST_F(StoneTest, OnlyThePlayerPushes) {
    // Five times the impulse used elsewhere, and still without effect. A refused bump must not
    // start the cooldown either, or the next real one would be lost.
    controller->OnCollisionEnter(Bump("Interact", {-5, 0, 0}));
    controller->OnCollisionEnter(Bump("Untagged", {-5, 0, 0}));
    EXPECT_NEAR(Velocity().x, 0, 1e-3f);
    EXPECT_TRUE(controller->CanImpulse());
}

TEST_F(StoneTest, AStoneMadeInactiveDuringItsCooldownIsNeverPushedAgain) {
    controller->OnCollisionEnter(Bump("Player", {-1, 0, 0}));
    stone->SetActive(false);
    // Longer than the 1.5 s cooldown, yet the stone does not become ready again: time spent
    // inactive does not finish the wait, and reactivating it does not reset the flag.
    w.Run(2);
    stone->SetActive(true);
    EXPECT_FALSE(controller->CanImpulse());
}

TEST_F(StoneTest, ABoxTaggedPlayerDroppedOnTheStoneKnocksItDown) {
    GameObject* box = w.flow.engine.GetScene().CreateObject("Falling");
    box->SetTag("Player");
    box->GetTransform().SetPosition({20, 3, 0});
    box->AddComponent<snoot::Rigidbody>();
    box->AddComponent<snoot::BoxCollider>()->SetSize({0.5f, 0.5f, 1});
    // The handler clears this flag when it accepts a bump, so polling it finds the contact without
    // knowing how long the fall takes.
    ASSERT_TRUE(w.RunUntil([&] { return !controller->CanImpulse(); }, 2));
    // The box was pushed up by the contact; the stone is pushed down into the floor, which holds it.
    EXPECT_LT(Velocity().y, 0.1f);
}

TEST(StoneLevel, TheNoseKnocksTheStoneOffItsLedgeOntoTheMonster) {
    LevelWorld w;
    w.Play("stone.json");
    w.Run(0.5);  // the stone settles on its ledge
    auto& stone = w.Get<Level::StoneColliderController>("Stone");
    // Read after settling and before the stick moves, so the shift measured at the end comes from
    // the knocks.
    float startX = w.At("Stone").GetTransform().Position().x;
    w.Stick({-1, 0});  // up, then round to the left into the stone's side
    ASSERT_TRUE(w.RunUntil([&] { return !stone.CanImpulse(); }, 2)) << "the tip bumps the stone";
    // The stick stays held because one knock need not be enough. With a cooldown of 1.5 s, three
    // seconds leave room for more.
    ASSERT_TRUE(w.RunUntil([&] { return !w.Ends().empty(); }, 3)) << "held on, the nose keeps knocking it";
    w.Release();
    EXPECT_EQ(w.Ends(), std::vector<bool>{true});
    EXPECT_LT(w.At("Stone").GetTransform().Position().x, startX - 0.3f);
    EXPECT_GE(w.CountSound("nose_return"), 1) << "the stone's type sends the nose back a moment later";
}

}  // namespace
