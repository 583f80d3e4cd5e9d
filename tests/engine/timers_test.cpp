/*
 * Drives an engine by hand, one Frame call at a time, and checks when its timers and fixed steps
 * run. The fixture gives each test a fresh engine with its scene; Run turns a span of seconds into
 * equal frames, while tests that need exact frame edges call Frame themselves. Callbacks write
 * into locals of the test by reference, so counts and order are read once the frames are done.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <snoot/engine.h>

using namespace snoot;
using namespace std::chrono_literals;

namespace {

// Counts fixed steps and keeps the deltaTime seen inside the latest one, so a test can tell the
// fixed step from the frame's length.
struct Counter : Component {
    SNOOT_COMPONENT("Tests.Counter")
  public:
    int fixed = 0;
    float seenDt = 0;
    void FixedUpdate() override {
        ++fixed;
        seenDt = GetEngine().GetTime().deltaTime;
    }
};

struct TimersTest : ::testing::Test {
    Engine engine;
    Scene& scene = engine.GetScene();
    void Run(double seconds, double dt = 1.0 / 60) {
        // The small margin absorbs rounding in the summed t: 0.45 s at 1/60 s must give 27 frames,
        // and without it a sum just under 0.45 would add a 28th.
        for (double t = 0; t < seconds - 1e-9; t += dt) engine.Frame(dt);
    }
};

TEST_F(TimersTest, OneShotFiresOnceAfterItsDelay) {
    int fired = 0;
    engine.GetTimers().After(500ms, [&] { ++fired; });
    Run(0.45);
    EXPECT_EQ(fired, 0);
    // Six more frames bring the clock to 0.55 s, past the 0.5 s delay.
    Run(0.1);
    EXPECT_EQ(fired, 1);
    Run(1.0);
    EXPECT_EQ(fired, 1);
}

// Seconds, whole milliseconds and any other chrono span name the same moment: due in the same frame.
TEST_F(TimersTest, ASpanInSecondsMillisecondsOrMicrosecondsIsDueAtTheSameMoment) {
    std::vector<std::string> order;
    engine.GetTimers().After(Seconds(0.25), [&] { order.push_back("seconds"); });
    engine.GetTimers().After(250ms, [&] { order.push_back("milliseconds"); });
    engine.GetTimers().After(250000us, [&] { order.push_back("microseconds"); });
    engine.GetTimers().After(Seconds(0.3), [&] { order.push_back("later"); });
    for (double dt : {0.1, 0.1, 0.049}) engine.Frame(dt);  // to 0.249 s, in frames the engine takes whole
    EXPECT_TRUE(order.empty());
    // The clock reaches 0.251 s, so the three 0.25 s timers fall due in this one frame, in the
    // order they were added; the one at 0.3 s still waits.
    engine.Frame(0.002);
    EXPECT_EQ(order, (std::vector<std::string>{"seconds", "milliseconds", "microseconds"}));
}

TEST_F(TimersTest, RepeatingTimerCatchesUpWithinOneLongFrameInTimeOrder) {
    std::vector<std::string> order;
    engine.GetTimers().Every(20ms, [&] { order.push_back("fast"); });
    engine.GetTimers().After(50ms, [&] { order.push_back("once"); });
    engine.Frame(0.1);  // the longest frame the engine takes
    // Ticks fall at 20, 40, 60, 80 and 100 ms, the last exactly at the frame's end, and the
    // one-shot at 50 ms lands between the second and third.
    EXPECT_THAT(order, ::testing::ElementsAre("fast", "fast", "once", "fast", "fast", "fast"));
}

TEST_F(TimersTest, BoundTimerStopsForGoodWhenItsObjectTurnsInactive) {
    GameObject* o = scene.CreateObject("O");
    int ticks = 0;
    TimerHandle h = engine.GetTimers().Every(
        100ms, [&] { ++ticks; }, o);
    Run(0.25);
    EXPECT_EQ(ticks, 2);
    o->SetActive(false);
    o->SetActive(true);  // back before the next tick: the timer stays stopped
    // A timer still alive would tick five more times by 0.75 s.
    Run(0.5);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TimersTest, BoundTimerStopsWhenParentIsDeactivatedOrObjectDestroyed) {
    GameObject* p = scene.CreateObject("P");
    GameObject* o = scene.CreateObject("O", p);
    GameObject* d = scene.CreateObject("D");
    int a = 0, b = 0;
    engine.GetTimers().After(
        100ms, [&] { ++a; }, o);
    engine.GetTimers().After(
        100ms, [&] { ++b; }, d);
    // The first timer is bound to the child, so it must notice a change made only to the parent.
    p->SetActive(false);
    Destroy(d);
    Run(0.2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

TEST_F(TimersTest, DisposeStopsAndFrameTimersCountFrames) {
    int disposed = 0, frames = 0;
    TimerHandle h = engine.GetTimers().After(10ms, [&] { ++disposed; });
    h.Dispose();
    engine.GetTimers().AfterFrames(2, [&] { ++frames; });
    // This frame lasts about 16.7 ms, longer than the 10 ms delay, so the timer would fire here
    // had it not been disposed.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(frames, 0);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(disposed, 0);
}

TEST_F(TimersTest, FixedStepsFollowTheAccumulator) {
    auto* c = scene.CreateObject("C")->AddComponent<Counter>();
    Run(1.0);  // 60 frames of 1/60 s hold 50 steps of 0.02 s
    EXPECT_EQ(c->fixed, 50);
    EXPECT_FLOAT_EQ(c->seenDt, 0.02f);
}

}  // namespace
