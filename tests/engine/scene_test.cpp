/*
 * These tests pin down the order in which the engine calls component hooks and the rules for
 * object lifetime, lookup, loading and placement. Most of them attach Recorder components that
 * append "name.Hook" to a shared journal, drive the scene directly or through Engine::Frame, then
 * compare the journal with an exact sequence. Clearing the journal midway drops the setup entries,
 * so the later check covers just the step under test. Hook order is therefore part of the
 * contract: reordering passes or tree traversal breaks these expectations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/recorder.h"

using namespace snoot;
using snoot::testing::Recorder;
using ::testing::ElementsAre;

namespace {

// Members are destroyed in reverse order of declaration, so the engine goes before the journal it
// may still write to. The scene reference needs the engine built first, so keep these three in
// this order. GoogleTest builds a new fixture for each test, so no entries carry over.
struct SceneTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the engine: shutdown hooks still write to it
    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(SceneTest, InstantiateBuildsWholeTreeThenAwakensInTreeAndComponentOrder) {
    std::vector<std::string> seenDuringAwake;
    // The callback fills in the new root when Instantiate runs it, not here. It captures locals
    // and the fixture by reference, so the template must not be used after this test ends.
    CodeTemplate tmpl("Root", [&](GameObject& root) {
        auto* a = root.AddComponent<Recorder>(journal, "root1");
        root.AddComponent<Recorder>(journal, "root2");
        GameObject* child = scene.CreateObject("Child", &root);
        child->AddComponent<Recorder>(journal, "child");
        // The child's component exists (fields set) before any Awake runs.
        a->onAwake = [&] {
            seenDuringAwake.push_back(scene.FindFirstObjectOfType<Recorder>() ? "found" : "none");
        };
    });
    GameObject* root = scene.Instantiate(tmpl, Vec3{1, 2, 0}, Quat::Identity());
    // Each component gets Awake and OnEnable as a pair before the next one is touched, and the
    // root's components come before the child's.
    EXPECT_THAT(journal, ElementsAre("root1.Awake", "root1.OnEnable", "root2.Awake", "root2.OnEnable",
                                     "child.Awake", "child.OnEnable"));
    EXPECT_THAT(seenDuringAwake, ElementsAre("found"));
    EXPECT_EQ(root->GetTransform().Position(), (Vec3{1, 2, 0}));

    journal.clear();
    // A 0.02 frame holds one fixed step, so every hook appears once. Each pass covers all
    // components before the next pass begins, with Start ahead of FixedUpdate.
    engine.Frame(0.02);
    EXPECT_THAT(journal,
                ElementsAre("root1.Start", "root2.Start", "child.Start", "root1.FixedUpdate",
                            "root2.FixedUpdate", "child.FixedUpdate", "root1.Update", "root2.Update",
                            "child.Update", "root1.LateUpdate", "root2.LateUpdate", "child.LateUpdate"));
}

TEST_F(SceneTest, AwakeWaitsForFirstActivationAndEnableFollowsActivity) {
    GameObject* parent = scene.CreateObject("Parent");
    GameObject* child = scene.CreateObject("Child", parent);
    // Switching the child off before adding the component is what holds Awake back; on an active
    // object it would be journalled at once.
    child->SetActive(false);
    child->AddComponent<Recorder>(journal, "c");
    EXPECT_TRUE(journal.empty());

    child->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));

    journal.clear();
    // The parent's switch changes the child's effective activity but leaves the child's own flag
    // true, so turning the parent back on is enough to re-enable it. Awake isn't repeated.
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c.OnDisable", "c.OnEnable"));
}

TEST_F(SceneTest, ComponentEnabledFlagDrivesEnableDisableAndUpdates) {
    GameObject* o = scene.CreateObject("O");
    auto* r = o->AddComponent<Recorder>(journal, "r");
    engine.Frame(0.01);
    journal.clear();
    r->SetEnabled(false);
    // This frame runs while the component is disabled, so a stray Update or LateUpdate would show
    // up between the two expected entries.
    engine.Frame(0.01);
    r->SetEnabled(true);
    EXPECT_THAT(journal, ElementsAre("r.OnDisable", "r.OnEnable"));
}

// Components whose class leaves a per-frame hook empty drop out of that pass; the others keep being called
// every frame, whatever their neighbours do.
struct OnlyLate : Component {
    SNOOT_COMPONENT("Tests.OnlyLate")
  public:
    int late = 0;
    void LateUpdate() override { ++late; }
};
struct OnlyFixed : Component {
    SNOOT_COMPONENT("Tests.OnlyFixed")
  public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

TEST_F(SceneTest, EveryOverriddenFrameHookRunsEveryFrameBesideComponentsThatHaveNone) {
    GameObject* o = scene.CreateObject("O");
    auto* late = o->AddComponent<OnlyLate>();
    auto* fixed = o->AddComponent<OnlyFixed>();
    // A second component of the same class, disabled on the same object, must not stop its enabled
    // sibling from being counted.
    o->AddComponent<OnlyLate>()->SetEnabled(false);
    for (int i = 0; i < 10; ++i) engine.Frame(0.02);  // one fixed step a frame
    EXPECT_EQ(late->late, 10);
    EXPECT_EQ(fixed->fixed, 10);
    // A component switched off and on again is still called: skipping is by class, not by state.
    late->SetEnabled(false);
    engine.Frame(0.02);
    late->SetEnabled(true);
    engine.Frame(0.02);
    // Ten frames gave 10, the disabled frame added nothing, and the frame after re-enabling makes
    // it 11.
    EXPECT_EQ(late->late, 11);
}

TEST_F(SceneTest, StartRunsOnceBeforeFirstUpdateEvenAfterReactivation) {
    GameObject* o = scene.CreateObject("O");
    o->SetActive(false);
    o->AddComponent<Recorder>(journal, "r");
    engine.Frame(0.01);
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    engine.Frame(0.01);
    o->SetActive(false);
    o->SetActive(true);
    engine.Frame(0.01);
    // Three frames ran but the object was inactive in the first, so Update counts 2. Start counts
    // 1 because switching off and on between the last two frames doesn't rearm it.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Start"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Update"), 2);
}

TEST_F(SceneTest, DestroyIsDeferredToEndOfFrameThenHandlesTurnFalse) {
    GameObject* o = scene.CreateObject("O");
    GameObject* kid = scene.CreateObject("Kid", o);
    auto* r = o->AddComponent<Recorder>(journal, "r");
    kid->AddComponent<Recorder>(journal, "k");
    Ref<GameObject> ref(o);
    Ref<Recorder> kidComp(kid->GetComponent<Recorder>());
    engine.Frame(0.01);
    journal.clear();

    bool aliveInSameFrame = false;
    // Destroying the object from inside its own Update only marks it: the handle still tests true
    // right after the call, and the child's Update and both LateUpdates still follow in this
    // frame.
    r->onUpdate = [&] {
        Destroy(o);
        aliveInSameFrame = static_cast<bool>(ref);
    };
    engine.Frame(0.005);  // short enough to hold no fixed step
    EXPECT_TRUE(aliveInSameFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kidComp);
    EXPECT_EQ(scene.FindObject("Kid"), nullptr);
    // Teardown goes over the whole subtree twice, parent first: every OnDisable comes before the
    // first OnDestroy.
    EXPECT_THAT(journal, ElementsAre("r.Update", "k.Update", "r.LateUpdate", "k.LateUpdate", "r.OnDisable",
                                     "k.OnDisable", "r.OnDestroy", "k.OnDestroy"));
}

TEST_F(SceneTest, OnDestroyOnlyForAwokenComponents) {
    GameObject* o = scene.CreateObject("O");
    o->SetActive(false);
    o->AddComponent<Recorder>(journal, "never");
    scene.Destroy(o);
    // Flushes the pending destroys directly, without running a frame. The component never woke, so
    // it gets neither OnDisable nor OnDestroy.
    scene.ProcessDestroys();
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* o = scene.CreateObject("O");
    auto* a = o->AddComponent<Recorder>(journal, "a");
    o->AddComponent<Recorder>(journal, "b");
    Ref<Recorder> ra(a);
    scene.Destroy(a);
    EXPECT_EQ(o->GetComponent<Recorder>()->GetGameObject().Name(), "O");  // b is found, a is on its way out
    scene.ProcessDestroys();
    EXPECT_FALSE(ra);
    EXPECT_EQ(o->GetComponents<Recorder>().size(), 1u);
}

TEST_F(SceneTest, FindFirstObjectOfTypeSkipsInactiveObjects) {
    GameObject* off = scene.CreateObject("Off");
    off->AddComponent<Recorder>(journal, "off");
    off->SetActive(false);
    GameObject* on = scene.CreateObject("On");
    auto* r = on->AddComponent<Recorder>(journal, "on");
    // The inactive object was created first, so a search that ignored activity could return its
    // component instead.
    EXPECT_EQ(scene.FindFirstObjectOfType<Recorder>(), r);
    on->SetActive(false);
    EXPECT_EQ(scene.FindFirstObjectOfType<Recorder>(), nullptr);
}

TEST_F(SceneTest, ComponentsInChildrenAndParents) {
    GameObject* a = scene.CreateObject("A");
    GameObject* b = scene.CreateObject("B", a);
    GameObject* c = scene.CreateObject("C", b);
    auto* rb = b->AddComponent<Recorder>(journal, "b");
    auto* rc = c->AddComponent<Recorder>(journal, "c");
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), rb);
    // The upward search starts at the object itself, so c's own component wins over the one on its
    // parent b.
    EXPECT_EQ(c->GetComponentInParent<Recorder>(), rc);
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 2u);
    b->SetActive(false);
    // Switching b off hides c's component as well, since c sits beneath it. Passing true below
    // brings inactive objects back into the search.
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), rb);
}

TEST_F(SceneTest, LoadKeepsMarkedObjectsAndReplacesTheRest) {
    GameObject* kept = scene.CreateObject("Kept");
    kept->KeepAliveAcrossLoads();
    scene.CreateObject("Old");
    CodeTemplate next("Next", [&](GameObject& root) { root.AddComponent<Recorder>(journal, "new"); });
    scene.Load(next);
    // The kept root stays first and the loaded one follows, named after its template. The old root
    // is gone and the new component awake as soon as Load returns, with no frame in between.
    ASSERT_EQ(scene.Roots().size(), 2u);
    EXPECT_EQ(scene.Roots()[0]->Name(), "Kept");
    EXPECT_EQ(scene.Roots()[1]->Name(), "Next");
    EXPECT_EQ(scene.FindObject("Old"), nullptr);
    EXPECT_THAT(journal, ElementsAre("new.Awake", "new.OnEnable"));
}

TEST_F(SceneTest, InstantiateUnderParentKeepsLocalOrWorldPlacement) {
    GameObject* parent = scene.CreateObject("P");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    CodeTemplate tmpl("T", [](GameObject& root) { root.GetTransform().SetLocalPosition({1, 1, 0}); });
    // With false the template's position is read as local to the parent: (1, 1, 0) scaled by 2 and
    // moved by (10, 0, 0) gives (12, 2, 0).
    GameObject* local = scene.Instantiate(tmpl, &parent->GetTransform(), false);
    EXPECT_EQ(local->GetTransform().Position(), (Vec3{12, 2, 0}));
    // With true the world placement is kept, so the local values must cancel the parent's:
    // position (-4.5, 0.5, 0) and scale 0.5 yield world (1, 1, 0) and scale 1.
    GameObject* world = scene.Instantiate(tmpl, &parent->GetTransform(), true);
    EXPECT_EQ(world->GetTransform().Position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(world->GetTransform().LossyScale(), (Vec3{1, 1, 1}));
}

TEST_F(SceneTest, InstantiateUnderInactiveParentDefersAwake) {
    GameObject* parent = scene.CreateObject("P");
    parent->SetActive(false);
    CodeTemplate tmpl("T", [&](GameObject& root) { root.AddComponent<Recorder>(journal, "t"); });
    // The new object's own flag isn't touched; the inactive parent alone delays Awake until it is
    // switched on.
    scene.Instantiate(tmpl, &parent->GetTransform());
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("t.Awake", "t.OnEnable"));
}

}  // namespace

namespace {
TEST(EngineTest, ShutdownRunsDestroyHooksAndAbandonRunsNone) {
    std::vector<std::string> journal;
    {
        Engine engine;
        engine.GetScene().CreateObject("A")->AddComponent<Recorder>(journal, "a");
        engine.Shutdown();
    }
    // Checked after the engine's scope closes, so the destructor is covered too: following
    // Shutdown it must not run the destroy hooks a second time.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
    journal.clear();
    {
        Engine engine;
        engine.GetScene().CreateObject("B")->AddComponent<Recorder>(journal, "b");
        engine.Abandon();
    }
    // Neither Abandon nor the destructor after it may add OnDisable or OnDestroy, even though the
    // component was awake and enabled.
    EXPECT_THAT(journal, ElementsAre("b.Awake", "b.OnEnable"));
}
}  // namespace
