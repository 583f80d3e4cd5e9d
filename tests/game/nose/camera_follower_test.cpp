// The camera follower: offset, smoothing, the radius limit and zooming.
#include <gtest/gtest.h>

#include <cmath>

#include <snoot/engine.h>
#include <snoot/render.h>

#include "game/nose/camera_follower.h"

using namespace snoot;
using Level::CameraFollower;

namespace {

// Sets up a camera and its follower in a bare engine, moves the target and reads the camera's
// position or field of view after a known number of frames. Make has to run before a test touches
// the camera or follower, which are null until then. It leaves the follower disabled, and
// SetTarget switches it on.
struct CameraFollowerTest : ::testing::Test {
    Engine engine;
    // Members are initialised in the order they are declared, so the scene has to stand between
    // the engine it comes from and the target created in it.
    Scene& scene = engine.GetScene();
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    CameraFollower* follower = nullptr;
    GameObject* target = scene.CreateObject("Target");

    void Make(Vec3 cameraAt, float lerp) {
        cameraObject = scene.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        // The camera is placed before the follower is added, because this position becomes the
        // follower's offset.
        cameraObject->GetTransform().SetPosition(cameraAt);
        camera = cameraObject->AddComponent<Camera>();
        follower = cameraObject->AddComponent<CameraFollower>();
        follower->lerpFactor = lerp;
        follower->SetEnabled(false);
    }
    Vec3 CameraAt() const { return cameraObject->GetTransform().Position(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraFollowerTest, KeepsTheCreationPositionAsOffsetFromTheTarget) {
    Make({0, 2, -10}, 1);
    target->GetTransform().SetPosition({3, 1, 0});
    follower->SetTarget(target);
    EXPECT_TRUE(follower->Enabled());
    // The offset is the creation position negated, not the gap to the target when it was set,
    // which would be (3, -1, 10). Subtracting it from the target gives (3, 3, -10), reached before
    // any frame runs.
    ExpectNear(follower->difference, Vec3{0, -2, 10});
    ExpectNear(CameraAt(), Vec3{3, 3, -10});
    target->GetTransform().SetPosition({5, -1, 0});
    Frames(1);
    ExpectNear(CameraAt(), Vec3{5, 1, -10});
}

TEST_F(CameraFollowerTest, SmoothsByTheLerpFactorPerFrame) {
    // Factors are held to the range 0 to 1: -1 stays put like 0, and 2 arrives at 8 without
    // overshooting.
    struct Case {
        float lerp;
        float expectX;  // after one frame, the target having jumped 8 units
    } cases[] = {{0.25f, 2}, {0.5f, 4}, {0, 0}, {-1, 0}, {2, 8}};
    for (auto& c : cases) {
        scene.Clear();
        // Clearing the scene leaves the fixture's pointers outdated, so the target is renewed here
        // and the rest in Make.
        target = scene.CreateObject("Target");
        Make({0, 0, -10}, c.lerp);
        follower->SetTarget(target);
        target->GetTransform().SetPosition({8, 0, 0});
        Frames(1);
        // Inside the radius the clamp changes nothing, so one frame covers the fraction t of the way.
        EXPECT_NEAR(CameraAt().x, c.expectX, 1e-4f) << "lerp " << c.lerp;
    }
}

TEST_F(CameraFollowerTest, StaysWithinTheRadiusOfTheOrigin) {
    Make({0, 0, -10}, 1);
    follower->SetTarget(target);
    target->GetTransform().SetPosition({100, 0, 10});  // desired point (100, 0, 0): 100 from the origin
    Frames(1);
    // The limit counts from the world's origin, not from the target, so the desired 100 is halved
    // to 50.
    EXPECT_NEAR(CameraAt().Length(), 50.0f, 1e-3f);
    ExpectNear(CameraAt(), Vec3{50, 0, 0}, 1e-3f);
}

TEST_F(CameraFollowerTest, WithAFloorTheViewNeverShowsTheWorldBelowIt) {
    Make({0, 0, -10}, 1);
    follower->SetTarget(target);
    float bottom = follower->DefaultViewBottom();
    // Half the view's height at distance 10: a 60 degree view would reach down to about -5.77.
    EXPECT_NEAR(bottom, -std::tan(camera->fieldOfView * kDeg2Rad / 2) * 10, 1e-4f);
    follower->SetFloor(bottom);
    camera->fieldOfView = 80;  // zoomed out: the view is taller than the default one
    target->GetTransform().SetPosition({1, -4, 0});
    Frames(1);
    // The 80 degree view reaches 8.39 below the camera, so the camera is held that far above the
    // floor instead of dropping to -4.
    EXPECT_NEAR(CameraAt().y, bottom + std::tan(40 * kDeg2Rad) * 10, 1e-3f) << "its bottom edge on the floor";
    EXPECT_NEAR(CameraAt().x, 1, 1e-4f) << "only the height is held";
    target->GetTransform().SetPosition({1, 6, 0});
    Frames(1);
    EXPECT_NEAR(CameraAt().y, 6, 1e-4f) << "high enough, it follows";
    follower->SetFloor(std::nullopt);
    target->GetTransform().SetPosition({1, -4, 0});
    Frames(1);
    EXPECT_NEAR(CameraAt().y, -4, 1e-4f) << "without a floor it goes down with its target";
}

TEST_F(CameraFollowerTest, WithoutATargetItStopsWhereItIs) {
    Make({0, 0, -10}, 1);
    follower->SetTarget(target);
    follower->SetTarget(nullptr);
    EXPECT_FALSE(follower->Enabled());
    Vec3 before = CameraAt();
    target->GetTransform().SetPosition({4, 4, 0});
    Frames(2);
    ExpectNear(CameraAt(), before);
    follower->ResetToDefaultPosition();
    ExpectNear(CameraAt(), Vec3{0, 0, -10});
}

TEST_F(CameraFollowerTest, ZoomAtOnceAndZoomOverTime) {
    Make({0, 0, -10}, 1);
    follower->ZoomDuration = 2;
    follower->ZoomTo(40, 0);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);

    follower->ZoomTo(80, 0.5f);  // over 2 × 0.5 = 1 s
    // Thirty frames are half of that second. Only a range is checked, which leaves the shape of
    // the easing open.
    Frames(30);
    float halfway = camera->fieldOfView;
    EXPECT_GT(halfway, 40);
    EXPECT_LT(halfway, 80);
    follower->ZoomTo(20, 0.5f);  // the first tween is killed where it stands; the second starts from there
    Frames(1);
    EXPECT_LT(camera->fieldOfView, halfway);
    // With the frame before, this makes 71 frames, or 1.18 s, enough for the one-second tween to
    // finish exactly on its goal.
    Frames(70);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 20);
}

}  // namespace
