// The kept global object: one at a time, survives scene loads, and keeps its singletons the rightful ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <snoot/engine.h>

#include "game/core/global_object.h"
#include "game/core/singleton.h"

using ::testing::IsEmpty;

namespace {

class Shop final : public Core::Singleton<Shop> {
    SNOOT_COMPONENT("Tests.Shop")
  public:
    int awakeSingletone = 0;

  protected:
    void AwakeSingletone() override { ++awakeSingletone; }
};

struct GlobalObjectTest : ::testing::Test {
    snoot::Engine engine;
    snoot::Scene& scene = engine.GetScene();
    snoot::LogCapture capture{engine.GetLog()};

    // A root carrying a GlobalObject with a Shop on a child.
    snoot::GameObject* MakeGlobal(const char* name) {
        snoot::GameObject* root = scene.CreateObject(name);
        root->AddComponent<Core::GlobalObject>();
        scene.CreateObject("Shop", root)->AddComponent<Shop>();
        return root;
    }
};

TEST_F(GlobalObjectTest, SecondGlobalObjectDestroysItsWholeObjectAndTheFirstStays) {
    snoot::GameObject* first = MakeGlobal("Global");
    snoot::Ref<snoot::GameObject> second = MakeGlobal("Global (copy)");
    snoot::Ref<snoot::GameObject> secondChild = &second->GetTransform().GetChild(0)->GetGameObject();

    EXPECT_EQ(Core::GlobalObject::instance.Get(), first->GetComponent<Core::GlobalObject>());
    EXPECT_TRUE(first->IsKeptAlive());
    EXPECT_FALSE(second->IsKeptAlive());
    EXPECT_THAT(capture.Lines(), IsEmpty());  // the copy's Shop finds the kept one and stays silent
    engine.Frame(0.02);
    EXPECT_FALSE(second);
    EXPECT_FALSE(secondChild);
    EXPECT_EQ(Core::GlobalObject::instance.Get(), first->GetComponent<Core::GlobalObject>());
}

TEST_F(GlobalObjectTest, KeptSingletonsStayRegisteredWhenANewSceneBringsCopies) {
    snoot::GameObject* kept = MakeGlobal("Global");
    Shop* keptShop = kept->GetTransform().GetChild(0)->GetGameObject().GetComponent<Shop>();
    snoot::Ref<Shop> looseCopy, globalCopy;
    snoot::CodeTemplate next("NextScene", [&](snoot::GameObject& root) {
        looseCopy = root.AddComponent<Shop>();  // anywhere in the new scene
        snoot::GameObject* global = scene.CreateObject("Global", &root);
        global->AddComponent<Core::GlobalObject>();
        globalCopy = scene.CreateObject("Shop", global)->AddComponent<Shop>();
    });

    scene.Load(next);
    EXPECT_THAT(capture.Lines(), IsEmpty());
    EXPECT_EQ(Shop::Instance().Get(), keptShop);
    EXPECT_EQ(keptShop->awakeSingletone, 1);
    EXPECT_EQ(looseCopy->awakeSingletone, 0);
    engine.Frame(0.02);
    EXPECT_FALSE(globalCopy);  // went with the new global object
    EXPECT_TRUE(looseCopy);    // stays, unregistered
    EXPECT_EQ(Shop::Instance().Get(), keptShop);
}

TEST_F(GlobalObjectTest, AfterTheKeptObjectIsDestroyedTheNextOneTakesOver) {
    snoot::GameObject* first = MakeGlobal("Global");
    snoot::Destroy(first);
    engine.Frame(0.02);
    EXPECT_FALSE(Core::GlobalObject::instance);
    snoot::GameObject* next = MakeGlobal("Global 2");
    EXPECT_EQ(Core::GlobalObject::instance.Get(), next->GetComponent<Core::GlobalObject>());
    EXPECT_TRUE(next->IsKeptAlive());
}

TEST_F(GlobalObjectTest, DuplicateOutsideAGlobalObjectStillLogs) {
    // The silence is only for a registered instance inside a kept global object.
    scene.CreateObject("Plain")->AddComponent<Shop>();
    MakeGlobal("Global");
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Dublicated singleton instance T"});
}

}  // namespace
