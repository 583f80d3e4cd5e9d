// Drawn poses: a frame shows moving bodies between their places after the last two physics steps, with what
// they carry; what code placed, a jump and a new body are shown where they are, never slid there.
#include <gtest/gtest.h>

#include <snoot/drawn_poses.h>
#include <snoot/engine.h>
#include <snoot/physics.h>
#include <snoot/physics_system.h>

using namespace snoot;

namespace {

// Moves its object by `step` every physics step, as the game's steered and turning things do.
struct Walker : Component {
    SNOOT_COMPONENT("Tests.Walker")
  public:
    Vec3 step{};
    float turn = 0;  // degrees a step
    Vec3 jumpAt{};   // placed here in the next step, once, when set
    bool jump = false;
    void FixedUpdate() override {
        Transform& t = GetTransform();
        if (jump) {
            t.SetPosition(jumpAt);
            jump = false;
            return;
        }
        t.SetPosition(t.Position() + step);
        if (turn != 0) t.Rotate({0, 0, turn});
    }
};

struct DrawnPosesTest : ::testing::Test {
    Engine engine;
    Scene& scene = engine.GetScene();
    PhysicsSystem* physics = nullptr;
    DrawnPoses poses;
    DrawnPosesTest() { physics = engine.AddSystem(std::make_unique<PhysicsSystem>()); }

    GameObject* Body(const char* name, Vec3 at, bool kinematic) {
        GameObject* o = scene.CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->AddComponent<Rigidbody>()->SetKinematic(kinematic);
        o->AddComponent<BoxCollider>();
        return o;
    }
    Vec3 Drawn(const Transform& t) {
        physics->GetDrawnPoses(engine.StepFraction(), poses);
        return poses.Position(t);
    }
};

// A body falling, and one turning as it walks with a picture on it, seen by a 60 Hz and a 144 Hz display:
// the simulation stands still in the frames without a step; the drawing moves in every frame, always between
// the last two steps, and carries the picture rigidly with its body.
TEST_F(DrawnPosesTest, MovingBodiesAreDrawnMovingInEveryFrame) {
    for (int rate : {60, 144}) {
        scene.Clear();
        GameObject* anvil = Body("Anvil", {0, 50, 0}, false);
        GameObject* saw = Body("Saw", {0, 0, 0}, true);
        auto* walker = saw->AddComponent<Walker>();
        walker->step = {0.03f, 0, 0};
        walker->turn = 4;
        GameObject* tooth = scene.CreateObject("Tooth");
        tooth->GetTransform().SetParent(&saw->GetTransform(), false);
        tooth->GetTransform().SetLocalPosition({0.5f, 0, 0});
        const double dt = 1.0 / rate;
        for (int i = 0; i < 10; ++i) engine.Frame(dt);

        int simulatedStill = 0, drawnStill = 0, frames = rate * 2;
        Vec3 lastSimulated = anvil->GetTransform().Position(), lastDrawn = Drawn(anvil->GetTransform());
        Vec3 lastSawDrawn = Drawn(saw->GetTransform());
        for (int i = 0; i < frames; ++i) {
            engine.Frame(dt);
            Vec3 simulated = anvil->GetTransform().Position();
            Vec3 drawn = Drawn(anvil->GetTransform());
            EXPECT_LT(drawn.y, lastDrawn.y) << rate << " Hz, frame " << i;
            EXPECT_GE(drawn.y, simulated.y) << "never ahead of the simulation";
            simulatedStill += simulated == lastSimulated;
            drawnStill += drawn == lastDrawn;

            Vec3 sawDrawn = Drawn(saw->GetTransform());
            EXPECT_GT(sawDrawn.x, lastSawDrawn.x) << rate << " Hz, frame " << i;
            Vec3 toothOffset = poses.Position(tooth->GetTransform()) - sawDrawn;
            float a = (saw->GetTransform().EulerAngles().z + poses.Turn(tooth->GetTransform())) * kDeg2Rad;
            EXPECT_NEAR(toothOffset.x, 0.5f * std::cos(a), 1e-4f);
            EXPECT_NEAR(toothOffset.y, 0.5f * std::sin(a), 1e-4f);
            lastSimulated = simulated;
            lastDrawn = drawn;
            lastSawDrawn = sawDrawn;
        }
        EXPECT_GT(simulatedStill, frames / 10) << rate << " Hz: the display outruns the steps";
        EXPECT_EQ(drawnStill, 0) << rate << " Hz";
    }
}

// Whatever is put somewhere, rather than moved there by a step, is drawn there at once, and the frames after
// it go on from there: a body placed by code between frames (a reset), one a step jumps more than a metre,
// and a body made anew where an old one was (a level restarted).
TEST_F(DrawnPosesTest, PlacedJumpingAndNewBodiesAreDrawnWhereTheyAre) {
    enum class How { PlacedBetweenFrames, JumpInAStep, MadeAnew };
    for (How how : {How::PlacedBetweenFrames, How::JumpInAStep, How::MadeAnew}) {
        scene.Clear();
        GameObject* box = Body("Box", {0, 0, 0}, true);
        box->AddComponent<Walker>()->step = {0.05f, 0, 0};
        for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);
        Vec3 from = box->GetTransform().Position();
        Vec3 to = from + Vec3{0, how == How::JumpInAStep ? 3.0f : 0.5f, 0};
        switch (how) {
            case How::PlacedBetweenFrames:
                box->GetTransform().SetPosition(to);
                EXPECT_EQ(Drawn(box->GetTransform()), to);
                break;
            case How::JumpInAStep: {
                auto* w = box->GetComponent<Walker>();
                w->jumpAt = to;
                w->jump = true;
                break;
            }
            case How::MadeAnew:
                scene.Destroy(box);
                engine.Frame(1.0 / 60);
                box = Body("Box", to, true);
                box->AddComponent<Walker>()->step = {0.05f, 0, 0};
                break;
        }
        // It walks on in x only: any height between the old place and the new is a slide across the jump.
        for (int i = 0; i < 12; ++i) {
            engine.Frame(1.0 / 60);
            Vec3 drawn = Drawn(box->GetTransform());
            EXPECT_FLOAT_EQ(drawn.y, to.y) << static_cast<int>(how) << ", frame " << i;
            EXPECT_GE(drawn.x, from.x - 1e-5f);
        }
    }
}

}  // namespace
