/*
 * Drives an engine frame by frame and checks how tweens read, write and finish. Each test starts a
 * tween through the engine's tween set, lets calls to Frame move the time on, then looks at the
 * tweened value and at whether the completion callback ran. The engine and its scene are made anew
 * for each test, so active tweens do not carry over.
 */
#include <gtest/gtest.h>

#include <snoot/engine.h>

using namespace snoot;

namespace {

struct TweensTest : ::testing::Test {
    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(TweensTest, StartIsReadOnFirstUpdateAndEndIsFixedAtCreation) {
    GameObject* o = scene.CreateObject("O");
    bool done = false;
    engine.GetTweens()
        .Move(o->GetTransform(), {10, 0, 0}, Seconds(1.0))
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    o->GetTransform().SetPosition({2, 0, 0});  // moved after the tween was made: the tween starts from here
    engine.Frame(0.05);
    // Linear from 2 to 10 over one second: after 0.05 s it has covered 8 * 0.05, so x is 2.4. A
    // start read at creation would give 0.5.
    EXPECT_NEAR(o->GetTransform().Position().x, 2 + 8 * 0.05f, 1e-4f);
    for (int i = 0; i < 19; ++i) engine.Frame(0.05);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(o->GetTransform().Position().x, 10);
}

TEST_F(TweensTest, DefaultEaseIsOutQuad) {
    float v = 0;
    engine.GetTweens().Float([&] { return v; }, [&](float x) { v = x; }, 1.0f, Seconds(1.0));
    engine.Frame(0.05);
    for (int i = 0; i < 9; ++i) engine.Frame(0.05);
    EXPECT_NEAR(v, 1 - 0.25f, 1e-4f);  // half time, out-quad: 0.75
}

TEST_F(TweensTest, KillByHandleOrTargetDoesNotComplete) {
    GameObject* o = scene.CreateObject("O");
    int completions = 0;
    int owner = 0;
    TweenHandle a = engine.GetTweens().Scale(o->GetTransform(), {3, 3, 3}, Seconds(1.0), &owner);
    a.OnComplete([&] { ++completions; });
    float v = 0;
    engine.GetTweens()
        .Float([&] { return v; }, [&](float x) { v = x; }, 5, Seconds(1.0), &owner)
        .OnComplete([&] { ++completions; });
    engine.Frame(0.1);
    Vec3 scaleAtKill = o->GetTransform().LocalScale();
    // The address of owner is only a key here; both tweens were given it, hence the count of 2.
    EXPECT_EQ(engine.GetTweens().KillTarget(&owner), 2);
    engine.Frame(2.0);
    EXPECT_EQ(completions, 0);
    // Killing leaves the scale where the last frame put it, neither back at its start nor at 3.
    EXPECT_EQ(o->GetTransform().LocalScale(), scaleAtKill);
    EXPECT_FALSE(a.IsActive());
}

TEST_F(TweensTest, KillWithCompleteJumpsToEnd) {
    float v = 0;
    int completions = 0;
    TweenHandle h = engine.GetTweens().Float([&] { return v; }, [&](float x) { v = x; }, 4, Seconds(1.0));
    h.OnComplete([&] { ++completions; });
    // No frame has run yet, so the end value and the callback must both come from this call
    // itself.
    h.Kill(true);
    EXPECT_FLOAT_EQ(v, 4);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, TweenOfDestroyedObjectEndsSilently) {
    GameObject* o = scene.CreateObject("O");
    bool done = false;
    engine.GetTweens().Move(o->GetTransform(), {1, 1, 0}, Seconds(0.5)).OnComplete([&] { done = true; });
    Destroy(o);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0);
    EXPECT_FALSE(done);
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

}  // namespace
