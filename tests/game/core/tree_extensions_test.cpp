// Walks over the scene tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <snoot/engine.h>

#include "game/core/tree_extensions.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

namespace X = Core::Extensions;

// Root ─┬─ A ─┬─ A1 ── Target (grandchild)
//       │     └─ A2
//       ├─ Target (direct child, later)
//       └─ B
struct TreeExtensionsTest : ::testing::Test {
    // The members build the tree as they are initialised, in declaration order. A parent must
    // therefore stand before its children, and the order of siblings here is their order in the
    // scene, on which the expected results depend.
    snoot::Engine engine;
    snoot::Scene& scene = engine.GetScene();
    snoot::GameObject* root = scene.CreateObject("Root");
    snoot::GameObject* a = scene.CreateObject("A", root);
    snoot::GameObject* a1 = scene.CreateObject("A1", a);
    snoot::GameObject* deepTarget = scene.CreateObject("Target", a1);
    snoot::GameObject* a2 = scene.CreateObject("A2", a);
    snoot::GameObject* directTarget = scene.CreateObject("Target", root);
    snoot::GameObject* b = scene.CreateObject("B", root);

    static std::string NameOf(const snoot::Transform& t) { return t.GetGameObject().Name(); }
};

TEST_F(TreeExtensionsTest, RecursiveFindChildSearchesAChildsSubtreeBeforeTheNextChild) {
    // The walk goes Root, A, A1 and meets the Target under A1 before it gets to Root's own child
    // of that name, so the deeper one wins.
    EXPECT_EQ(X::RecursiveFindChild(root->GetTransform(), "Target"), &deepTarget->GetTransform());
    EXPECT_EQ(X::RecursiveFindChild(root->GetTransform(), "B"), &b->GetTransform());
    EXPECT_EQ(X::RecursiveFindChild(root->GetTransform(), "Root"), nullptr);    // the parent is not compared
    EXPECT_EQ(X::RecursiveFindChild(root->GetTransform(), "target"), nullptr);  // case-sensitive
    // A2 has no children, so there is nothing to compare, and its own name does not count.
    EXPECT_EQ(X::RecursiveFindChild(a2->GetTransform(), "A2"), nullptr);
}

TEST_F(TreeExtensionsTest, RecursiveIterateChildesVisitsEveryDescendantDepthFirst) {
    std::vector<std::string> seen;
    X::RecursiveIterateChildes(root->GetTransform(), [&](snoot::Transform& t) { seen.push_back(NameOf(t)); });
    // Each node is reported before its children, and a subtree is finished before the next
    // sibling. Root itself is left out, so a leaf such as B gives an empty list.
    EXPECT_THAT(seen, ElementsAre("A", "A1", "Target", "A2", "Target", "B"));
    seen.clear();
    X::RecursiveIterateChildes(b->GetTransform(), [&](snoot::Transform& t) { seen.push_back(NameOf(t)); });
    EXPECT_THAT(seen, IsEmpty());
}

TEST_F(TreeExtensionsTest, IterateChildesGivesDirectChildrenWithIndicesAndRereadsTheCount) {
    std::vector<std::string> seen;
    X::IterateChildes(root->GetTransform(), [&](snoot::Transform& t, int i) {
        seen.push_back(NameOf(t) + ":" + std::to_string(i));
        // Root has three children when the walk starts. The fourth is appended during index 0, and
        // since the count is read again at each step, index 3 is still reached. The condition
        // keeps the callback from appending at every step, which would never end.
        if (i == 0) scene.CreateObject("Added", root);  // appended while walking: still visited
    });
    EXPECT_THAT(seen, ElementsAre("A:0", "Target:1", "B:2", "Added:3"));
}

TEST_F(TreeExtensionsTest, GetChildesIsANewListOfTheDirectChildrenInOrder) {
    std::vector<snoot::Transform*> children = X::GetChildes(root->GetTransform());
    EXPECT_THAT(children, ElementsAre(&a->GetTransform(), &directTarget->GetTransform(), &b->GetTransform()));
    // Emptying the returned vector leaves the scene alone, as it holds only pointers to the
    // children and not the child list itself.
    children.clear();
    EXPECT_EQ(root->GetTransform().ChildCount(), 3);
}

}  // namespace
