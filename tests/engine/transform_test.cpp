/*
 * Checks how transforms in a parent chain turn local placement into world placement and back, and
 * how the hierarchy itself changes. Each test builds a few objects in a fresh engine's scene,
 * writes through one transform and reads the effect through another. Vectors are compared with a
 * tolerance, since rotations leave rounding errors, while stamps, indices and pointers are
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <snoot/engine.h>

using namespace snoot;

namespace {

// Compares component by component, so a failure names the axis that is off.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(TransformTest, WorldPlacementComposesParentRotationAndScale) {
    GameObject* p = scene.CreateObject("P");
    GameObject* c = scene.CreateObject("C", p);
    p->GetTransform().SetPosition({5, 0, 0});
    p->GetTransform().SetLocalEulerAngles({0, 0, 90});
    p->GetTransform().SetLocalScale({2, 2, 1});
    c->GetTransform().SetLocalPosition({1, 0, 0});
    // The local point is scaled, turned, then moved: (1,0,0) becomes (2,0,0), then (0,2,0), then
    // (5,2,0).
    ExpectNear(c->GetTransform().Position(), {5, 2, 0});
    ExpectNear(c->GetTransform().Up(), {-1, 0, 0});
    // Setting a world position runs the chain backwards: (5,4,0) less the parent's (5,0,0) is
    // (0,4,0), turned back by 90 degrees (4,0,0), and halved by the scale (2,0,0).
    c->GetTransform().SetPosition({5, 4, 0});
    ExpectNear(c->GetTransform().LocalPosition(), {2, 0, 0});
}

// The stamp is what lets per-step work skip an object: it must change with any write that can move the
// object in the world (its own, a parent's, a grandparent's, a new parent) and stay put otherwise.
TEST_F(TransformTest, WorldStampChangesWithEveryWriteUpTheChainAndOnlyThen) {
    GameObject* grand = scene.CreateObject("Grand");
    GameObject* parent = scene.CreateObject("Parent", grand);
    GameObject* child = scene.CreateObject("Child", parent);
    GameObject* other = scene.CreateObject("Other");
    Transform& t = child->GetTransform();
    // The order matters, because the writes build on each other: the parent and grandparent must
    // be moved while the child still hangs below them, and the new parent turned only after the
    // child has joined it.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"own local position",
         [&] {
             t.SetLocalPosition({1, 0, 0});
         }},
        {"own world rotation", [&] { t.SetRotation(Quat::Euler(0, 0, 30)); }},
        {"own scale",
         [&] {
             t.SetLocalScale({2, 2, 1});
         }},
        {"parent's position",
         [&] {
             parent->GetTransform().SetPosition({0, 3, 0});
         }},
        {"grandparent's angles",
         [&] {
             grand->GetTransform().SetLocalEulerAngles({0, 0, 10});
         }},
        {"a new parent", [&] { t.SetParent(&other->GetTransform()); }},
        {"the new parent's turn",
         [&] {
             other->GetTransform().Rotate({0, 0, 5});
         }},
        {"back to the root", [&] { t.SetParent(nullptr); }},
    };
    for (const auto& [what, write] : writes) {
        // The stamp is taken anew before each write, so a change is credited to that write alone
        // and not to an earlier one.
        uint64_t before = t.WorldStamp();
        EXPECT_EQ(t.WorldStamp(), before) << "read twice, before " << what;
        // Reading placements writes nothing.
        (void)t.Position();
        (void)t.Rotation();
        EXPECT_EQ(t.WorldStamp(), before) << "after reads, before " << what;
        write();
        EXPECT_NE(t.WorldStamp(), before) << what;
    }
    // An old parent's moves no longer reach the child.
    uint64_t now = t.WorldStamp();
    // The child is at the root by now, so this write is outside its chain and must leave the stamp
    // as it was.
    parent->GetTransform().SetPosition({9, 9, 0});
    EXPECT_EQ(t.WorldStamp(), now);
}

TEST_F(TransformTest, EulerAnglesRoundTripInZeroTo360) {
    GameObject* o = scene.CreateObject("O");
    for (float z : {0.0f, 10.0f, 90.0f, 180.0f, 270.0f, 350.0f}) {
        o->GetTransform().SetLocalEulerAngles({0, 0, z});
        EXPECT_NEAR(o->GetTransform().LocalEulerAngles().z, z, 1e-3f) << z;
    }
    // Negative angles come back wrapped into the positive range: -10 reads as 350.
    o->GetTransform().SetLocalEulerAngles({0, 0, -10});
    EXPECT_NEAR(o->GetTransform().LocalEulerAngles().z, 350.0f, 1e-3f);
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocal) {
    GameObject* a = scene.CreateObject("A");
    GameObject* b = scene.CreateObject("B");
    GameObject* o = scene.CreateObject("O");
    a->GetTransform().SetPosition({10, 0, 0});
    o->GetTransform().SetPosition({1, 1, 0});
    // With true the world position is kept and the local one worked out anew: (1,1,0) less the
    // parent's (10,0,0) gives (-9,1,0).
    o->GetTransform().SetParent(&a->GetTransform(), true);
    ExpectNear(o->GetTransform().Position(), {1, 1, 0});
    ExpectNear(o->GetTransform().LocalPosition(), {-9, 1, 0});
    // With false the local position is kept instead. The new parent sits unmoved at the origin, so
    // the world position now equals the local (-9,1,0).
    o->GetTransform().SetParent(&b->GetTransform(), false);
    ExpectNear(o->GetTransform().Position(), {-9, 1, 0});
    EXPECT_EQ(a->GetTransform().ChildCount(), 0);
    EXPECT_EQ(b->GetTransform().GetChild(0), &o->GetTransform());
}

TEST_F(TransformTest, ChildrenByIndexNameAndSiblingOrder) {
    GameObject* p = scene.CreateObject("P");
    GameObject* x = scene.CreateObject("X", p);
    GameObject* y = scene.CreateObject("Y", p);
    GameObject* z = scene.CreateObject("Z", p);
    EXPECT_EQ(p->GetTransform().Find("Y"), &y->GetTransform());
    EXPECT_EQ(p->GetTransform().Find("Nope"), nullptr);
    // An index past the last child gives null, as an unknown name does.
    EXPECT_EQ(p->GetTransform().GetChild(5), nullptr);
    // The order goes from X, Y, Z to Z, X, Y, which puts X at index 1; sending X last then gives
    // Z, Y, X and index 2.
    z->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(p->GetTransform().GetChild(0), &z->GetTransform());
    EXPECT_EQ(x->GetTransform().GetSiblingIndex(), 1);
    x->GetTransform().SetAsLastSibling();
    EXPECT_EQ(x->GetTransform().GetSiblingIndex(), 2);
}

TEST_F(TransformTest, ReparentToInactiveParentDeactivates) {
    GameObject* off = scene.CreateObject("Off");
    off->SetActive(false);
    GameObject* o = scene.CreateObject("O");
    // The object's own active flag is not touched here. Its state in the hierarchy follows the
    // parent, which is why it turns active again once it is detached below.
    o->GetTransform().SetParent(&off->GetTransform());
    EXPECT_FALSE(o->ActiveInHierarchy());
    o->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(o->ActiveInHierarchy());
}

}  // namespace
