/*
 * Drives rigid bodies, box colliders and their messages through a whole Engine, as game code
 * would. The fixture registers a PhysicsSystem; a test builds objects with Box, changes their
 * transforms or components, advances time with Steps and reads the outcome from transforms and
 * from the Listener that Box attaches. A Listener's list keeps growing while its object lives, so
 * comparing whole lists catches a repeated message as well as a lost one.
 */
#include <gtest/gtest.h>

#include <snoot/engine.h>
#include <snoot/physics.h>
#include <snoot/physics_system.h>

using namespace snoot;

namespace {

// Turns messages into strings such as "trigger:B", in order of arrival, so one vector comparison
// checks kind, sender and count. lastImpulse keeps just the latest collision's value.
struct Listener : Component {
    SNOOT_COMPONENT("Tests.Listener")
  public:
    std::vector<std::string> heard;
    Vec3 lastImpulse{};
    void OnTriggerEnter(BoxCollider& other) override {
        heard.push_back("trigger:" + other.GetGameObject().Name());
    }
    void OnCollisionEnter(const Collision& c) override {
        heard.push_back("collision:" + c.other->Name());
        lastImpulse = c.impulse;
    }
};

struct PhysicsComponentsTest : ::testing::Test {
    Engine engine;
    // Refers into engine, so engine has to stay declared above it: members are initialised in
    // declaration order.
    Scene& scene = engine.GetScene();
    PhysicsComponentsTest() { engine.AddSystem(std::make_unique<PhysicsSystem>()); }

    GameObject* Box(const std::string& name, Vec3 at, bool trigger,
                    int body /*0 none, 1 kinematic, 2 dynamic*/) {
        GameObject* o = scene.CreateObject(name);
        o->GetTransform().SetPosition(at);
        // Without a Rigidbody the collider counts as static; with one, 1 makes it kinematic and 2
        // leaves it dynamic.
        if (body) {
            auto* rb = o->AddComponent<Rigidbody>();
            rb->SetKinematic(body == 1);
        }
        // The collider keeps its default size, one unit in x and y; the rest heights expected
        // below are worked out from that.
        o->AddComponent<BoxCollider>()->SetTrigger(trigger);
        o->AddComponent<Listener>();
        return o;
    }
    void Steps(int n) {
        // 50 frames make one second.
        for (int i = 0; i < n; ++i) engine.Frame(0.02);
    }
    static std::vector<std::string>& Heard(GameObject* o) { return o->GetComponent<Listener>()->heard; }
};

TEST_F(PhysicsComponentsTest, MessageRules) {
    struct Case {
        const char* what;
        bool aTrigger;
        int aBody;
        bool bTrigger;
        int bBody;
        const char* aHears;  // "" for nothing
    } cases[] = {
        {"trigger on static vs kinematic body", true, 0, false, 1, "trigger:B"},
        {"trigger on kinematic vs static", true, 1, false, 0, "trigger:B"},
        {"static vs static triggers", true, 0, true, 0, ""},
        {"solid kinematic vs solid static", false, 1, false, 0, ""},
        {"dynamic solid onto static solid", false, 2, false, 0, "collision:B"},
    };
    for (auto& c : cases) {
        // Removes the previous row's pair, which would otherwise overlap the new one at the same
        // spot. Pointers from earlier rows are dead after this.
        scene.Clear();
        // A sits 0.9 above B and both are one unit high, so they overlap by 0.1 from the first
        // step and no row depends on a fall.
        GameObject* a = Box("A", {0, 0.9f, 0}, c.aTrigger, c.aBody);
        GameObject* b = Box("B", {0, 0, 0}, c.bTrigger, c.bBody);
        Steps(10);
        // Nothing heard needs its own check: a vector holding one empty string is not an empty
        // vector.
        if (std::string(c.aHears).empty())
            EXPECT_TRUE(Heard(a).empty()) << c.what;
        else
            EXPECT_EQ(Heard(a), std::vector<std::string>{c.aHears}) << c.what;
        (void)b;
    }
}

TEST_F(PhysicsComponentsTest, DisabledColliderTakesPartInNothing) {
    GameObject* trigger = Box("T", {0, 0, 0}, true, 0);
    GameObject* mover = Box("M", {0, 0, 0}, false, 1);
    mover->GetComponent<BoxCollider>()->SetEnabled(false);
    // Both boxes are at the origin, so the disabled collider is the one thing keeping the trigger
    // silent.
    Steps(3);
    EXPECT_TRUE(Heard(trigger).empty());
    mover->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(Heard(trigger), std::vector<std::string>{"trigger:M"});
}

TEST_F(PhysicsComponentsTest, DynamicBodiesFallAndTheImpactCarriesAnImpulse) {
    GameObject* floor = Box("Floor", {0, 0, 0}, false, 0);
    floor->GetComponent<BoxCollider>()->SetSize({10, 1, 1});
    GameObject* ball = Box("Ball", {0, 3, 0}, false, 2);
    Steps(5);
    EXPECT_LT(ball->GetTransform().Position().y, 3.0f);
    // The 2 m drop takes about 0.64 s, so 1.2 s more is enough to land and settle. The ball then
    // rests at floor top 0.5 plus half a box, 1.0.
    Steps(60);
    EXPECT_NEAR(ball->GetTransform().Position().y, 1.0f, 0.05f);
    ASSERT_EQ(Heard(ball), std::vector<std::string>{"collision:Floor"});
    // The ball hears the impulse the contact gave the floor: downwards.
    EXPECT_LT(ball->GetComponent<Listener>()->lastImpulse.y, -0.5f);
    EXPECT_GT(floor->GetComponent<Listener>()->lastImpulse.y, 0.5f);
}

// Bodies at rest cost nothing per step, so what wakes or moves them must still reach the world: code placing
// a sleeping body, and the floor under it changing (resized, or carried by its parent).
TEST_F(PhysicsComponentsTest, ABodyAsleepFollowsWhatCodeDoesToItAndToTheFloorUnderIt) {
    GameObject* base = scene.CreateObject("Base");
    GameObject* floor = Box("Floor", {0, 0, 0}, false, 0);
    floor->GetTransform().SetParent(&base->GetTransform());
    floor->GetComponent<BoxCollider>()->SetSize({10, 1, 1});
    GameObject* crate = Box("Crate", {0, 1, 0}, false, 2);
    auto sleepOn = [&] { Steps(100); };  // 2 s at rest: Box2D has put the crate to sleep
    sleepOn();
    EXPECT_NEAR(crate->GetTransform().Position().y, 1.0f, 0.02f);

    crate->GetTransform().SetPosition({3, 4, 0});  // a jump: placed there, then falls
    Steps(1);
    EXPECT_NEAR(crate->GetTransform().Position().x, 3.0f, 1e-4f);
    sleepOn();
    EXPECT_NEAR(crate->GetTransform().Position().y, 1.0f, 0.02f);

    // Height 3 puts the floor's top at 1.5, so the crate's centre has to rise from 1.0 to 2.0. If
    // the crate slept on, it would stay at 1.0, inside the floor.
    floor->GetComponent<BoxCollider>()->SetSize({10, 3, 1});  // the floor grows up under it
    sleepOn();
    EXPECT_NEAR(crate->GetTransform().Position().y, 2.0f, 0.05f);

    // The floor's parent lowers it, long after its shape was last made: a box dropped now lands on it there.
    base->GetTransform().SetPosition({0, -2, 0});
    // The floor's centre is now at y = -2 and its top at -0.5, so this box comes to rest at 0.0. x
    // = -3 keeps it clear of the crate near x = 3.
    GameObject* dropped = Box("Dropped", {-3, 3, 0}, false, 2);
    sleepOn();
    EXPECT_NEAR(dropped->GetTransform().Position().y, 0.0f, 0.05f);
}

TEST_F(PhysicsComponentsTest, KinematicBodyMovedByCodePushesWhatItMeets) {
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, false, 0);
    floor->GetComponent<BoxCollider>()->SetSize({40, 1, 1});
    GameObject* crate = Box("Crate", {2, 0.5f, 0}, false, 2);
    GameObject* pusher = Box("Pusher", {0, 0.5f, 0}, false, 1);
    Steps(5);
    for (int i = 0; i < 50; ++i) {
        // Reads the position back on each pass, so any nudge from physics would add up and miss
        // the final 50 × 0.05 = 2.5. The faces meet when the pusher reaches x = 1.
        Vec3 p = pusher->GetTransform().Position();
        pusher->GetTransform().SetPosition({p.x + 0.05f, p.y, 0});
        Steps(1);
    }
    // The pusher's front face ends at 3.0, so a crate pushed ahead of it has its centre near 3.5;
    // an untouched one would still be at 2.
    EXPECT_GT(crate->GetTransform().Position().x, 3.0f);
    EXPECT_NEAR(pusher->GetTransform().Position().x, 2.5f, 1e-4f);  // exactly where code put it
}

TEST_F(PhysicsComponentsTest, SwitchingKinematicOffLetsABodyFall) {
    GameObject* dog = Box("Dog", {0, 5, 0}, false, 1);
    Steps(10);
    EXPECT_FLOAT_EQ(dog->GetTransform().Position().y, 5.0f);
    dog->GetComponent<Rigidbody>()->SetKinematic(false);
    // 0.2 s of free fall is about 0.2 m, which puts the dog near 4.8.
    Steps(10);
    EXPECT_LT(dog->GetTransform().Position().y, 4.9f);
}

}  // namespace

namespace {

// Adding, removing or switching off one body touches only that body's shapes: every overlap and contact
// already in place elsewhere is heard once.
TEST_F(PhysicsComponentsTest, OtherBodiesComingAndGoingNeverRepeatAContact) {
    struct Case {
        const char* what;
        // A plain function pointer: the lambdas capture nothing, so they get the fixture and the
        // stranger as arguments.
        void (*act)(PhysicsComponentsTest&, GameObject* stranger);
    } cases[] = {
        {"a body added elsewhere",
         [](PhysicsComponentsTest& t, GameObject*) {
             t.Box("New", {30, 0, 0}, false, 2);
         }},
        {"a body destroyed elsewhere", [](PhysicsComponentsTest& t, GameObject* s) { t.scene.Destroy(s); }},
        {"a body switched off elsewhere",
         [](PhysicsComponentsTest&, GameObject* s) { s->GetComponent<Rigidbody>()->SetEnabled(false); }},
        {"a body switched off and on elsewhere",
         [](PhysicsComponentsTest& t, GameObject* s) {
             s->GetComponent<Rigidbody>()->SetEnabled(false);
             t.Steps(1);
             s->GetComponent<Rigidbody>()->SetEnabled(true);
         }},
    };
    for (auto& c : cases) {
        scene.Clear();
        GameObject* rope = Box("Rope", {0, 0, 0}, true, 0);
        Box("Anvil", {0, 0.5f, 0}, false, 1);
        GameObject* floor = Box("Floor", {10, 0, 0}, false, 0);
        floor->GetComponent<BoxCollider>()->SetSize({6, 1, 1});
        // Starts 0.2 above its rest height, so it lands well within the first 40 frames and its
        // one collision is heard before act runs.
        GameObject* crate = Box("Crate", {10, 1.2f, 0}, false, 2);
        GameObject* stranger = Box("Stranger", {-20, 0, 0}, false, 1);
        Steps(40);
        ASSERT_EQ(Heard(rope), std::vector<std::string>{"trigger:Anvil"}) << c.what;
        ASSERT_EQ(Heard(crate), std::vector<std::string>{"collision:Floor"}) << c.what;
        c.act(*this, stranger);
        Steps(20);
        // A contact torn down and rebuilt by the act would add a second entry here.
        EXPECT_EQ(Heard(rope), std::vector<std::string>{"trigger:Anvil"}) << c.what;
        EXPECT_EQ(Heard(crate), std::vector<std::string>{"collision:Floor"}) << c.what;
    }
}

// The shapes of the body that changed do move: a collider whose body is switched off becomes static and
// still takes part.
TEST_F(PhysicsComponentsTest, ACollidersOwnBodyGoingMakesItStatic) {
    GameObject* trigger = Box("T", {0, 0, 0}, true, 1);
    GameObject* wall = Box("W", {0, 0.5f, 0}, false, 0);
    Steps(3);
    ASSERT_EQ(Heard(trigger), std::vector<std::string>{"trigger:W"});
    trigger->GetComponent<Rigidbody>()->SetEnabled(false);  // now static against static: no contact
    Steps(3);
    // Kinematic again, the pair counts once more and its overlap is a new one, hence the second
    // "trigger:W". Had switching off been ignored, the list would hold one entry.
    trigger->GetComponent<Rigidbody>()->SetEnabled(true);
    Steps(3);
    EXPECT_EQ(Heard(trigger), (std::vector<std::string>{"trigger:W", "trigger:W"}));
    (void)wall;
}

}  // namespace
