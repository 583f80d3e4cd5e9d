// The level's camera focus: hands the target to the camera's follower, zooms, and gives everything back when
// the level goes away.
#include <gtest/gtest.h>

#include <snoot/engine.h>
#include <snoot/render.h>

#include "game/nose/camera_focus.h"
#include "game/nose/camera_follower.h"

using namespace snoot;
using Level::CameraFocus;
using Level::CameraFollower;

namespace {

// Runs CameraFocus through real engine frames. MakeCamera builds the tagged camera, with or
// without a follower, and MakeLevel builds a level object whose focus points at a child tip. The
// tests then check that the focus takes over the follower and the field of view, and that both are
// handed back once the level is destroyed. Without MakeCamera the camera pointers stay null, so
// CameraAt must not be called then.
struct CameraFocusTest : ::testing::Test {
    Engine engine;
    Scene& scene = engine.GetScene();
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    GameObject* level = nullptr;
    GameObject* tip = nullptr;
    CameraFocus* focus = nullptr;

    void MakeCamera(bool withFollower) {
        cameraObject = scene.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->fieldOfView = 60;
        if (withFollower) {
            auto* f = cameraObject->AddComponent<CameraFollower>();
            // With a factor of 1 the camera covers the whole way in one frame, so its position can
            // be compared exactly.
            f->lerpFactor = 1;
            // Starts switched off, so a later Enabled() can only come from the focus.
            f->SetEnabled(false);
        }
    }
    void MakeLevel(float fov, float duration) {
        level = scene.CreateObject("Level");
        tip = scene.CreateObject("Tip", level);
        tip->GetTransform().SetPosition({1, -3, 0});
        // The fields are filled in after the component is added, and a test may still change them
        // before its first frame, as with lerpFactor below.
        focus = level->AddComponent<CameraFocus>();
        focus->target = tip;
        focus->fieldOfView = fov;
        focus->duration = duration;
    }
    Vec3 CameraAt() const { return cameraObject->GetTransform().Position(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
};

TEST_F(CameraFocusTest, FollowsTheTargetAndZoomsUntilTheLevelGoes) {
    MakeCamera(true);
    MakeLevel(80, 0.5f);
    Frames(1);
    CameraFollower* follower = cameraObject->GetComponent<CameraFollower>();
    ASSERT_EQ(focus->Follower(), follower);
    EXPECT_TRUE(follower->Enabled());
    EXPECT_EQ(follower->player.Get(), tip);
    EXPECT_GT(camera->fieldOfView, 60);

    tip->GetTransform().SetPosition({2, 4, 0});
    // 40 frames are about 0.67 s, longer than the zoom's duration of 0.5.
    Frames(40);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
    EXPECT_NEAR(CameraAt().x, 2, 1e-3f);  // default (0, 0, -10) plus the target, which moved by (1, 7)
    EXPECT_NEAR(CameraAt().y, 4, 1e-3f);

    scene.Destroy(level);
    // One frame is enough for the follower and position to be given back; the zoom to 60 gets 40
    // frames more.
    Frames(1);
    EXPECT_FALSE(follower->Enabled());
    EXPECT_FALSE(follower->player.Get());
    EXPECT_NEAR(CameraAt().x, 0, 1e-4f);
    EXPECT_NEAR(CameraAt().y, 0, 1e-4f);
    EXPECT_NEAR(CameraAt().z, -10, 1e-4f);
    Frames(40);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_NEAR(CameraAt().x, 0, 1e-4f);  // no longer follows
}

TEST_F(CameraFocusTest, ACameraWithoutFollowerGetsOneWithTheLevelsSmoothing) {
    MakeCamera(false);
    // A duration of 0 zooms at once, so one frame must already show exactly 70.
    MakeLevel(70, 0);
    focus->lerpFactor = 0.25f;
    Frames(1);
    CameraFollower* follower = cameraObject->GetComponent<CameraFollower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_FLOAT_EQ(follower->lerpFactor, 0.25f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70);
    EXPECT_EQ(follower->player.Get(), tip);
}

TEST_F(CameraFocusTest, WithoutAMainCameraNothingHappensAndNothingBreaks) {
    MakeLevel(70, 0.5f);
    Frames(2);
    EXPECT_EQ(focus->Follower(), nullptr);
    scene.Destroy(level);
    Frames(1);
    EXPECT_EQ(scene.FindObject("Level"), nullptr);
}

}  // namespace
