// Scene singletons: registration in the creation step, lookup by scene search, duplicates, liveness.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <snoot/engine.h>

#include "game/core/global_object.h"
#include "game/core/singleton.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Checks how a component type registers its one scene instance and how that instance is found.
// Registration happens in the component's Awake or, if a lookup comes first, inside Instance(),
// which searches the scene; either way AwakeSingletone runs once for the registered instance.
// InstanceIsNotNull only asks about the registration and does not search. The small component
// types count or expose these steps. Since the registration belongs to the type and not to an
// engine, one made in an earlier test must go stale when its engine is destroyed.
class Ctrl final : public Core::Singleton<Ctrl> {
    SNOOT_COMPONENT("Tests.Ctrl")
  public:
    int awakeSingletone = 0;

  protected:
    void AwakeSingletone() override { ++awakeSingletone; }
};

// Declares its own creation step, which replaces the base's registration.
class OwnAwakeCtrl final : public Core::Singleton<OwnAwakeCtrl> {
    SNOOT_COMPONENT("Tests.OwnAwakeCtrl")
  public:
    int awakeSingletone = 0;
    bool ownAwakeRan = false;

  protected:
    void Awake() override { ownAwakeRan = true; }
    void AwakeSingletone() override { ++awakeSingletone; }
};

// No test adds this component to a scene, so every lookup of it has to fail.
class Missing final : public Core::Singleton<Missing> {
    SNOOT_COMPONENT("Tests.Missing")
};

class WithInit final : public Core::Singleton<WithInit> {
    SNOOT_COMPONENT("Tests.WithInit")
  public:
    bool initRan = false;
    // InitSingletone is protected, so this public method lets a test reach it.
    void CallInit() { InitSingletone(); }

  protected:
    void InitSingletone() override { initRan = true; }
};

// Leaves InitSingletone as the base defines it, to show that calling it without an override
// throws.
class WithoutInit final : public Core::Singleton<WithoutInit> {
    SNOOT_COMPONENT("Tests.WithoutInit")
  public:
    void CallInit() { InitSingletone(); }
};

// Runs a callback in its creation step (to ask for an instance before others have awoken).
class Asker final : public snoot::Component {
    SNOOT_COMPONENT("Tests.Asker")
  public:
    // Must be set before the creation step runs, because calling an empty std::function throws.
    std::function<void()> onAwake;

  protected:
    void Awake() override { onAwake(); }
};

// The order of members matters: the scene reference and the log capture are both initialised from
// the engine, so the engine comes first and is destroyed last.
struct SingletonTest : ::testing::Test {
    snoot::Engine engine;
    snoot::Scene& scene = engine.GetScene();
    snoot::LogCapture capture{engine.GetLog()};
};

TEST_F(SingletonTest, LookupBeforeTheCreationStepRegistersOnceAndTheLaterStepIsSilent) {
    Ctrl* seenFromAwake = nullptr;
    // The -1 stands for a lookup that never ran or found nothing, which a count of 0 could not
    // tell from an instance found without its AwakeSingletone call.
    int awakeSingletoneAtLookup = -1;
    // Building from a template delays the creation steps until the whole tree exists. That lets
    // onAwake be assigned after AddComponent, and lets the Asker on the root look up a Ctrl on a
    // child that has not awoken yet.
    snoot::CodeTemplate level("Level", [&](snoot::GameObject& root) {
        root.AddComponent<Asker>()->onAwake = [&] {
            seenFromAwake = Ctrl::Instance().Get();
            awakeSingletoneAtLookup = seenFromAwake ? seenFromAwake->awakeSingletone : -1;
        };
        scene.CreateObject("Controller", &root)->AddComponent<Ctrl>();
    });
    snoot::GameObject* root = scene.Instantiate(level, {}, {});
    Ctrl* ctrl = root->GetTransform().GetChild(0)->GetGameObject().GetComponent<Ctrl>();

    EXPECT_EQ(seenFromAwake, ctrl);
    EXPECT_EQ(awakeSingletoneAtLookup, 1);  // AwakeSingletone ran inside the lookup
    EXPECT_EQ(ctrl->awakeSingletone, 1);    // and not again from the creation step
    EXPECT_TRUE(ctrl->HasAwoken());
    EXPECT_THAT(capture.Lines(), IsEmpty());
}

TEST_F(SingletonTest, SecondInstanceLogsTheDuplicateAndKeepsRunningUnregistered) {
    Ctrl* first = scene.CreateObject("First")->AddComponent<Ctrl>();
    Ctrl* second = scene.CreateObject("Second")->AddComponent<Ctrl>();

    EXPECT_EQ(Ctrl::Instance().Get(), first);
    EXPECT_EQ(first->awakeSingletone, 1);
    // The duplicate is refused before AwakeSingletone, so the count stays 0 although its creation
    // step ran.
    EXPECT_EQ(second->awakeSingletone, 0);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, snoot::LogLevel::Error);
    EXPECT_EQ(capture.Lines()[0].text, "Dublicated singleton instance T");
    EXPECT_EQ(capture.Lines()[0].context.Get(), second);
    // Destruction takes effect at the end of a frame, so one frame must pass before it can be said
    // that the second instance was kept.
    engine.Frame(0.02);
    EXPECT_TRUE(second->HasAwoken());  // not destroyed
    EXPECT_EQ(Ctrl::Instance().Get(), first);
}

TEST_F(SingletonTest, RegisteredInstanceIsReturnedWithoutSearchingEvenWhenItsObjectIsInactive) {
    snoot::GameObject* object = scene.CreateObject("Controller");
    Ctrl* ctrl = object->AddComponent<Ctrl>();
    object->SetActive(false);  // a search would no longer find it
    EXPECT_TRUE(Ctrl::InstanceIsNotNull());
    EXPECT_EQ(Ctrl::Instance().Get(), ctrl);
    EXPECT_EQ(ctrl->awakeSingletone, 1);
    EXPECT_THAT(capture.Lines(), IsEmpty());
}

TEST_F(SingletonTest, NoInstanceLogsOnEveryLookupWithTheFullTypeName) {
    EXPECT_FALSE(Missing::Instance());
    EXPECT_FALSE(Missing::Instance());
    EXPECT_FALSE(Missing::InstanceIsNotNull());
    // Two errors for three questions: each Instance() searches and logs again, while
    // InstanceIsNotNull() stays silent.
    EXPECT_THAT(capture.Errors(), ElementsAre("Singleton of type Tests.Missing not contains in scene",
                                              "Singleton of type Tests.Missing not contains in scene"));
    EXPECT_FALSE(capture.Lines()[0].context);
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsNoneAndTheNextLookupSearchesAgain) {
    snoot::GameObject* firstObject = scene.CreateObject("First");
    firstObject->AddComponent<Ctrl>();
    Ctrl* second = scene.CreateObject("Second")->AddComponent<Ctrl>();
    // Drops the duplicate error logged for the second instance, so that the later checks see only
    // what the lookups log.
    capture.Clear();

    snoot::Destroy(firstObject);
    EXPECT_TRUE(Ctrl::InstanceIsNotNull());  // destruction waits for the end of the frame
    engine.Frame(0.02);
    EXPECT_FALSE(Ctrl::InstanceIsNotNull());

    EXPECT_EQ(Ctrl::Instance().Get(), second);  // found by the search, which calls AwakeSingletone
    // The second instance was refused at its creation step with a count of 0. The search registers
    // it now, and that is its first AwakeSingletone call.
    EXPECT_EQ(second->awakeSingletone, 1);
    EXPECT_THAT(capture.Lines(), IsEmpty());

    snoot::Destroy(second);
    engine.Frame(0.02);
    EXPECT_FALSE(Ctrl::Instance());
    EXPECT_THAT(capture.Errors(), ElementsAre("Singleton of type Tests.Ctrl not contains in scene"));
}

// An inactive object is skipped by the search, and its components do not run their creation step
// until it is first activated.
TEST_F(SingletonTest, ComponentOnInactiveObjectIsNeitherFoundNorRegisteredUntilActivated) {
    snoot::GameObject* object = scene.CreateObject("Sleeping");
    object->SetActive(false);
    Ctrl* ctrl = object->AddComponent<Ctrl>();
    EXPECT_FALSE(Ctrl::Instance());
    EXPECT_THAT(capture.Errors(), ElementsAre("Singleton of type Tests.Ctrl not contains in scene"));

    object->SetActive(true);  // first activation: the creation step registers it
    EXPECT_TRUE(Ctrl::InstanceIsNotNull());
    EXPECT_EQ(Ctrl::Instance().Get(), ctrl);
    EXPECT_EQ(ctrl->awakeSingletone, 1);
    // Still just the error from the failed lookup: registering on activation logs nothing.
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(SingletonTest, OwnCreationStepReplacesRegistrationSoOnlyTheFirstLookupRegisters) {
    OwnAwakeCtrl* first = scene.CreateObject("First")->AddComponent<OwnAwakeCtrl>();
    OwnAwakeCtrl* second = scene.CreateObject("Second")->AddComponent<OwnAwakeCtrl>();
    EXPECT_TRUE(first->ownAwakeRan);
    EXPECT_TRUE(second->ownAwakeRan);
    // Never looked up: not registered, and asking whether it is does not search.
    EXPECT_FALSE(OwnAwakeCtrl::InstanceIsNotNull());
    EXPECT_FALSE(OwnAwakeCtrl::InstanceIsNotNull());
    EXPECT_EQ(first->awakeSingletone, 0);

    // The first lookup does what Awake would have done: it searches, takes the first object
    // created and runs its AwakeSingletone. The second stays unregistered without an error, since
    // the duplicate check belongs to the replaced creation step.
    EXPECT_EQ(OwnAwakeCtrl::Instance().Get(), first);
    EXPECT_EQ(first->awakeSingletone, 1);
    EXPECT_EQ(second->awakeSingletone, 0);
    EXPECT_THAT(capture.Lines(), IsEmpty());  // no duplicate check ran
}

TEST_F(SingletonTest, InitSingletoneFailsUnlessOverridden) {
    auto* without = scene.CreateObject("A")->AddComponent<WithoutInit>();
    auto* with = scene.CreateObject("B")->AddComponent<WithInit>();
    // The base method throws NotImplementedError, so a type needs its own override before anything
    // calls InitSingletone on it.
    EXPECT_THROW(without->CallInit(), Core::NotImplementedError);
    EXPECT_NO_THROW(with->CallInit());
    EXPECT_TRUE(with->initRan);
}

TEST_F(SingletonTest, InstanceOfAnotherEngineIsNotLeftOver) {
    // A registration made with one engine goes stale with it; the next engine's scene is searched.
    {
        snoot::Engine other;
        other.GetScene().CreateObject("Old")->AddComponent<Ctrl>();
        EXPECT_TRUE(Ctrl::InstanceIsNotNull());
    }
    // The other engine has been destroyed with its scene, so the registration no longer counts
    // even though this fixture's engine was alive all along.
    EXPECT_FALSE(Ctrl::InstanceIsNotNull());
    Ctrl* fresh = scene.CreateObject("New")->AddComponent<Ctrl>();
    // The old registration does not block the new one: the fresh component registers as if it were
    // the first.
    EXPECT_EQ(Ctrl::Instance().Get(), fresh);
}

}  // namespace
