// The dog-only test level with handles on its nose, and helpers to stretch and release it step by step.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <snoot/render.h>
#include <snoot/skeleton.h>

#include "game/mechanisms/level_world.h"
#include "game/nose/line_render_drawer.h"
#include "game/nose/nose_interaction_with_objects.h"
#include "game/nose/nose_move.h"

namespace NoseTest {

using snoot::GameObject;
using snoot::Vec2;
using snoot::Vec3;

inline void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// Counts physics steps, so a test can run an exact number of them.
class StepCounter final : public snoot::Component {
    SNOOT_COMPONENT("Tests.StepCounter")
  public:
    long steps = 0;

  protected:
    void FixedUpdate() override { ++steps; }
};

struct NoseFixture : ::testing::Test {
    LevelWorld w;
    GameObject* nose = nullptr;
    Level::NoseMove* move = nullptr;
    Level::NoseInteractionWithObjects* tip = nullptr;
    Level::LineRenderDrawer* drawer = nullptr;
    snoot::LineRenderer* line = nullptr;
    StepCounter* counter = nullptr;
    Vec3 rest{};

    void SetUp() override {
        w.Play("dog_only.json");
        nose = &w.At("Dog/NoseAnchor/Nose");
        move = nose->GetComponent<Level::NoseMove>();
        tip = nose->GetComponent<Level::NoseInteractionWithObjects>();
        drawer = nose->GetComponent<Level::LineRenderDrawer>();
        line = drawer->lineRenderer.Get();
        counter = w.flow.engine.GetScene().CreateObject("Counter")->AddComponent<StepCounter>();
        rest = nose->GetTransform().Position();
        move->returnSpeed = 0.02f;
    }

    snoot::Transform& Tip() { return nose->GetTransform(); }
    float Angle() { return Tip().LocalEulerAngles().z; }
    size_t Trail() { return drawer->GetPoints().size(); }
    std::string DogAnimation() { return w.Get<snoot::SkeletonAnimation>("Dog/Picture").Track().animation; }

    void Steps(int n) {
        long target = counter->steps + n;
        while (counter->steps < target) w.Frame();
    }
    // Lets the resting cycle's return end, so the next physics step acts on the stick at once.
    void UntilResting() {
        ASSERT_TRUE(w.RunUntil([&] { return !move->NoseReturned(); }, 2));
    }
    // Lets go of the stick and waits for the return to end.
    void ReleaseAndRest() {
        w.Release();
        Steps(1);
        UntilResting();
    }
    // A stretch of exactly `n` touched physics steps straight up, from rest.
    void Stretch(int n, Vec2 stick = {0, 1}) {
        w.Release();
        Steps(1);  // the released stick starts a return (or a resting cycle)
        UntilResting();
        w.Stick(stick);
        Steps(n);
    }
};

}  // namespace NoseTest
