// A paused engine: frames go on (input, Update, drawing) while game time, physics, timers and tweens stand
// still, and everything carries on from where it stood when the pause ends.
#include <gtest/gtest.h>

#include <snoot/engine.h>
#include <snoot/physics.h>
#include <snoot/physics_system.h>

using namespace snoot;
using namespace std::chrono_literals;

namespace {

struct Ticks : Component {
    SNOOT_COMPONENT("Tests.Ticks")
  public:
    int fixed = 0, updates = 0;
    // Starts at -1, which no frame passes, so the 0 expected during the pause must come from an
    // Update that ran.
    float lastDt = -1;
    void FixedUpdate() override { ++fixed; }
    void Update() override {
        ++updates;
        lastDt = GetEngine().GetTime().deltaTime;
    }
};

struct PauseTest : ::testing::Test {
    Engine engine;
    // Bound from engine, so it must be declared after it: members are initialised in declaration
    // order.
    Scene& scene = engine.GetScene();
    GameObject* anvil = nullptr;
    GameObject* slider = nullptr;
    Ticks* ticks = nullptr;
    int timerFired = 0, frameTimerFired = 0;
    float value = 0;

    // Runs 30 frames so the anvil is already falling, then starts the timers and tweens and runs 6
    // more. Every test thus begins with all of them partly done: 0.1 s into the 1 s timer, 6
    // frames into the 30, and 0.1 s into the 2 s tweens.
    PauseTest() {
        engine.AddSystem(std::make_unique<PhysicsSystem>());
        anvil = scene.CreateObject("Anvil");
        anvil->GetTransform().SetPosition({0, 50, 0});
        anvil->AddComponent<Rigidbody>();
        anvil->AddComponent<BoxCollider>();
        slider = scene.CreateObject("Slider");
        ticks = slider->AddComponent<Ticks>();
        Run(0.5);
        engine.GetTimers().After(1s, [this] { ++timerFired; });
        engine.GetTimers().AfterFrames(30, [this] { ++frameTimerFired; });
        engine.GetTweens().Move(slider->GetTransform(), {10, 0, 0}, Seconds(2));
        engine.GetTweens().Float([this] { return value; }, [this](float v) { value = v; }, 1, Seconds(2));
        Run(0.1);
    }
    void Run(double seconds) {
        // Rounding keeps a product such as 0.1 * 60 from losing a frame if it lands just below 6.
        for (long i = 0; i < std::lround(seconds * 60); ++i) engine.Frame(1.0 / 60);
    }
};

TEST_F(PauseTest, APausedClockFreezesPhysicsTimersAndTweensButNotTheFrame) {
    Vec3 anvilAt = anvil->GetTransform().Position();
    Vec3 sliderAt = slider->GetTransform().Position();
    float valueAt = value;
    int fixedAt = ticks->fixed, updatesAt = ticks->updates;
    double timeAt = engine.GetTime().time, unpausedAt = engine.GetTime().unpausedTime;
    ASSERT_LT(anvilAt.y, 50.0f) << "the anvil falls before the pause";

    engine.SetPaused(true);
    // 120 frames would be enough to fire both timers and finish both tweens if the pause did not
    // hold them.
    Run(2);
    EXPECT_EQ(anvil->GetTransform().Position(), anvilAt);
    EXPECT_EQ(slider->GetTransform().Position(), sliderAt);
    EXPECT_EQ(value, valueAt);
    EXPECT_EQ(ticks->fixed, fixedAt);
    EXPECT_EQ(timerFired, 0);
    EXPECT_EQ(frameTimerFired, 0);
    // Compared exactly, because a paused frame must add nothing at all; unpausedTime sums 120
    // small steps and needs a tolerance.
    EXPECT_EQ(engine.GetTime().time, timeAt);
    EXPECT_NEAR(engine.GetTime().unpausedTime - unpausedAt, 2.0, 1e-9);
    EXPECT_EQ(ticks->updates, updatesAt + 120) << "frames still run";
    EXPECT_EQ(ticks->lastDt, 0.0f);

    engine.SetPaused(false);
    // With the 0.1 s from before the pause this makes 1.1 s and 66 frames: past both timers, which
    // must fire once each, but short of the tweens' 2 s end.
    Run(1);
    EXPECT_LT(anvil->GetTransform().Position().y, anvilAt.y);
    EXPECT_GT(slider->GetTransform().Position().x, sliderAt.x);
    EXPECT_GT(value, valueAt);
    EXPECT_GT(ticks->fixed, fixedAt);
    EXPECT_EQ(timerFired, 1);
    EXPECT_EQ(frameTimerFired, 1);
    EXPECT_NEAR(engine.GetTime().time - timeAt, 1.0, 1e-9);
}

}  // namespace
