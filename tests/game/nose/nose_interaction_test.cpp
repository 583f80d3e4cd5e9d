// The nose tip's contacts: the four reactions by type, the protected mode, and what a returning nose ignores.
#include <gtest/gtest.h>

#include <snoot/log.h>
#include <snoot/physics.h>

#include "game/level/global_sound_manager.h"
#include "game/level/level_local_state_controller.h"
#include "game/nose/nose_fixture.h"
#include "game/nose/object_type_info.h"

using Level::ObjectType;
using NoseTest::LevelWorld;
using snoot::BoxCollider;
using snoot::GameObject;

namespace {

// Checks what the nose tip does on contact, by handing colliders made by Thing straight to its
// trigger and collision handlers while the nose stretches in a played level. Stretching has to
// come before the contact, because a returning nose ignores it. The reaction is read from the
// nose's return state, the puff, the counted sounds and the end-of-level broadcasts. Some
// reactions come 0.05 s late, so the tests count frames between the contact and the check. The
// parameterised suites run each type with and without the protected mode.
struct NoseInteractionTest : NoseTest::NoseFixture {
    // An object of the given tag and type, far from everything (contacts are handed to the tip directly).
    BoxCollider& Thing(ObjectType type, const std::string& tag = "Interact") {
        GameObject* o = w.flow.engine.GetScene().CreateObject("Thing");
        o->SetTag(tag);
        o->GetTransform().SetPosition({40, 40, 0});
        o->AddComponent<Level::ObjectTypeInfo>()->type = type;
        return *o->AddComponent<BoxCollider>();
    }
    bool Puffing() { return w.Get<snoot::ParticleEffect>("Dog/NoseAnchor/Nose/Puff").IsPlaying(); }
    // Adds up both sounds, so that 0 means neither was played.
    int TipSounds() { return w.CountSound("nose_return") + w.CountSound("nose_die"); }
    // A stretch long enough to have a trail to walk back.
    void Stretching() {
        Stretch(12);
        // If the nose were already returning, the contacts would be ignored and the test would say
        // nothing about the type.
        ASSERT_FALSE(move->NoseReturned());
    }
};

// One row of the reaction table. A nose that returns at once is still returning at the later
// check, so returnsAtOnce goes together with returnsLater; returnsLater alone marks a delayed
// reaction.
struct Reaction {
    ObjectType type;
    bool protectedMode;
    bool returnsAtOnce;
    bool returnsLater;  // within 0.05 s of the contact
    const char* sound;
    std::vector<bool> ends;  // end-of-level broadcasts
};

// Adds gtest's parameter interface to the fixture; TestWithParam would bring in a second
// ::testing::Test base.
struct NoseReactionTest : NoseInteractionTest, ::testing::WithParamInterface<Reaction> {};

// Names each case after its type. The table is indexed by the enum's value, so it must keep the
// order of ObjectType, and a type may appear only once in a suite because gtest needs unique
// names.
std::string TypeName(const ::testing::TestParamInfo<Reaction>& info) {
    static const char* names[] = {"ReturnedNose", "KillAll", "MonsterAndEnemyKill", "NonInteract"};
    return names[static_cast<int>(info.param.type)];
}

TEST_P(NoseReactionTest, ReactsByType) {
    const Reaction& c = GetParam();
    if (c.protectedMode) tip->IgnoreInteractions();
    Stretching();
    tip->OnTriggerEnter(Thing(c.type));
    EXPECT_EQ(move->NoseReturned(), c.returnsAtOnce);
    // True only for MonsterAndEnemyKill. NonInteract never returns the nose, but its puff and
    // sound come at once, so it does not count as delayed.
    bool delayed = !c.returnsAtOnce && c.returnsLater;
    EXPECT_EQ(Puffing(), !delayed) << "the particle plays with the reaction";
    EXPECT_EQ(w.CountSound(c.sound), delayed ? 0 : 1);
    w.Frame();
    w.Frame();  // 0.033 s: a delayed reaction is still to come, and the nose goes on
    if (delayed) {
        EXPECT_FALSE(move->NoseReturned());
    }
    w.Frame();
    w.Frame();  // 0.067 s
    EXPECT_EQ(move->NoseReturned(), c.returnsLater);
    // Still one in each case: a delayed sound has gone from 0 to 1, and an immediate one has not
    // been repeated.
    EXPECT_EQ(w.CountSound(c.sound), 1);
    EXPECT_TRUE(Puffing());
    EXPECT_EQ(w.Ends(), c.ends);
}

INSTANTIATE_TEST_SUITE_P(
    Normal, NoseReactionTest,
    ::testing::Values(Reaction{ObjectType::ReturnedNose, false, true, true, "nose_return", {}},
                      Reaction{ObjectType::KillAll, false, true, true, "nose_die", {false}},
                      Reaction{ObjectType::MonsterAndEnemyKill, false, false, true, "nose_return", {}},
                      Reaction{ObjectType::NonInteract, false, false, false, "nose_return", {}}),
    TypeName);
// With the gloves on, the fatal type only sends the nose back (with the die sound); the rest is unchanged.
INSTANTIATE_TEST_SUITE_P(
    Protected, NoseReactionTest,
    ::testing::Values(Reaction{ObjectType::ReturnedNose, true, true, true, "nose_return", {}},
                      Reaction{ObjectType::KillAll, true, true, true, "nose_die", {}},
                      Reaction{ObjectType::MonsterAndEnemyKill, true, false, true, "nose_return", {}},
                      Reaction{ObjectType::NonInteract, true, false, false, "nose_return", {}}),
    TypeName);

TEST_F(NoseInteractionTest, AReturningNoseIgnoresEveryContact) {
    Stretching();
    move->ReturnNose(false);
    for (ObjectType t : {ObjectType::KillAll, ObjectType::ReturnedNose, ObjectType::MonsterAndEnemyKill,
                         ObjectType::NonInteract})
        tip->OnTriggerEnter(Thing(t));
    // 0.1 s is twice the delay, so a late reaction would show up here as well.
    w.Run(0.1);
    EXPECT_FALSE(Puffing());
    EXPECT_EQ(TipSounds(), 0);
    EXPECT_TRUE(w.Ends().empty());
}

TEST_F(NoseInteractionTest, OfTwoContactsInOneStepTheReturnMakesTheSecondIgnored) {
    Stretching();
    tip->OnTriggerEnter(Thing(ObjectType::ReturnedNose));
    // The second contact comes through the collision handler, so both ways in must respect the
    // return. Had it counted, the level would be lost.
    tip->OnCollisionEnter(snoot::Collision{&Thing(ObjectType::KillAll).GetGameObject(), nullptr, {}});
    EXPECT_TRUE(w.Ends().empty());
    EXPECT_EQ(w.CountSound("nose_die"), 0);
}

TEST_F(NoseInteractionTest, AFatalContactStartsTheLastReturnInsideTheLoss) {
    Stretching();
    tip->OnCollisionEnter(snoot::Collision{&Thing(ObjectType::KillAll).GetGameObject(), nullptr, {}});
    // No frame has run since the contact: the loss, the return and the stop of the stick all
    // happen inside the handler.
    EXPECT_EQ(w.Ends(), std::vector<bool>{false});
    EXPECT_TRUE(move->NoseReturned());
    EXPECT_FALSE(move->CanMove());
    // NonInteract plays its sound at once when it is accepted, so a count of 0 shows that it was
    // ignored.
    tip->OnTriggerEnter(Thing(ObjectType::NonInteract));  // a later contact of the same stretch
    EXPECT_EQ(w.CountSound("nose_return"), 0);
}

TEST_F(NoseInteractionTest, OtherTagsAreNotTheTipsBusiness) {
    Stretching();
    // The fatal type is used because its reaction would be the easiest to see if the tag were not
    // checked first.
    tip->OnTriggerEnter(Thing(ObjectType::KillAll, "Untagged"));
    tip->OnTriggerEnter(Thing(ObjectType::KillAll, "Player"));
    w.Run(0.1);
    EXPECT_FALSE(move->NoseReturned());
    EXPECT_TRUE(w.Ends().empty());
    EXPECT_EQ(TipSounds(), 0);
}

TEST_F(NoseInteractionTest, AnInteractObjectWithoutItsTypeIsHarmlessAndNamed) {
    Stretching();
    GameObject* o = w.flow.engine.GetScene().CreateObject("Untyped");
    o->SetTag("Interact");
    BoxCollider* c = o->AddComponent<BoxCollider>();
    // Drops earlier messages, so the one error counted below belongs to this contact.
    w.flow.log->Clear();
    tip->OnTriggerEnter(*c);
    EXPECT_FALSE(move->NoseReturned());
    ASSERT_EQ(w.flow.log->Errors().size(), 1u);
    EXPECT_NE(w.flow.log->Errors()[0].find("Untyped"), std::string::npos);
}

TEST_F(NoseInteractionTest, ASecondDelayedReturnRestartsTheWalkFromItsOwnMoment) {
    // Slower than the fixture's 0.02, so the walk's first step comes after both delayed returns.
    // The two possible moments, 0.15 s and 0.183 s, are also further apart than the tolerance of
    // 1.5 frames.
    move->returnSpeed = 0.1f;
    Stretching();
    double contact = w.flow.engine.GetTime().time;
    tip->OnTriggerEnter(Thing(ObjectType::MonsterAndEnemyKill));
    w.Frame();
    w.Frame();  // 0.033 s later, still stretching
    ASSERT_FALSE(move->NoseReturned());
    tip->OnTriggerEnter(Thing(ObjectType::MonsterAndEnemyKill));
    // This catches the first return, about 0.05 s after the contact. The second is due at 0.083 s,
    // before the walk's first step, and starts the period again.
    ASSERT_TRUE(w.RunUntil([&] { return move->NoseReturned(); }, 0.2));
    size_t trail = Trail();
    ASSERT_TRUE(w.RunUntil([&] { return Trail() != trail; }, 0.5));
    // The walk's first step comes a period after the second delayed return (0.033 + 0.05), not the first.
    EXPECT_NEAR(w.flow.engine.GetTime().time - contact, 0.033 + 0.05 + 0.1, 1.5 * LevelWorld::kFrame);
    // The second reaction still plays although the nose is returning by then: a contact is
    // accepted or ignored when it happens, not when its delay runs out.
    EXPECT_EQ(w.CountSound("nose_return"), 2);
}

TEST_F(NoseInteractionTest, ADelayedReturnReplacesTheLastReturnOfALevelEndingMeanwhile) {
    Stretching();
    tip->OnTriggerEnter(Thing(ObjectType::MonsterAndEnemyKill));
    Level::LevelLocalStateController::Instance()->AddWinObject();  // the level is won within the 0.05 s
    // The win starts the last return at once; the delayed return then replaces it within the
    // following second.
    ASSERT_TRUE(move->NoseReturned());
    w.Run(1);
    EXPECT_FALSE(move->NoseReturned());
    // The walk is over, but the stick stays without effect because the level has ended.
    EXPECT_FALSE(move->CanMove());
    EXPECT_TRUE(w.At("Dog/NoseAnchor/Nose/Model").ActiveSelf()) << "the replacing walk is not a last return";
    EXPECT_EQ(DogAnimation(), "idleWithoutNose");
}

TEST_F(NoseInteractionTest, WithTheSoundOffTheReactionsAreSilent) {
    w.flow.Sound().SetSoundState(false);
    Stretching();
    snoot::AudioSource& source = w.Get<snoot::AudioSource>("Dog/NoseAnchor/Nose/TipSound");
    // Remembers the clip, to show below that a silent reaction does not even change the source.
    const snoot::AudioClip* before = source.clip.asset;
    tip->OnTriggerEnter(Thing(ObjectType::ReturnedNose));
    EXPECT_TRUE(move->NoseReturned());
    EXPECT_TRUE(Puffing());
    EXPECT_EQ(TipSounds(), 0);
    EXPECT_EQ(source.clip.asset, before);
}

}  // namespace
