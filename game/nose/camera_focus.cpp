/*
 * Lends the main camera's follower to a level and gives it back: Start stores the follower it used
 * and the old field of view, and OnDestroy relies on both to undo the setup.
 */
#include "game/nose/camera_focus.h"

#include <snoot/render.h>

#include "game/nose/camera_follower.h"

namespace Level {

void CameraFocus::Start() {
    snoot::Camera* main = snoot::Camera::Main();
    if (!main) return;  // nothing to steer (a level shown without the main scene)
    snoot::GameObject& cameraObject = main->GetGameObject();
    CameraFollower* follower = cameraObject.GetComponent<CameraFollower>();
    if (!follower) {
        follower = cameraObject.AddComponent<CameraFollower>();
        follower->lerpFactor = lerpFactor;
    }
    _follower = follower;
    _previousFieldOfView = main->fieldOfView;
    // The floor is worked out from the current field of view, so this must come before ZoomTo,
    // which can change it at once under reduced motion.
    follower->SetFloor(groundInView ? std::optional<float>(follower->DefaultViewBottom()) : std::nullopt);
    follower->SetTarget(target.Get());
    follower->ZoomTo(fieldOfView, duration);
}

void CameraFocus::OnDestroy() {
    CameraFollower* follower = _follower.Get();
    if (!follower) return;
    // Disables the follower first, so LateUpdate cannot pull the camera away from the default
    // position set below.
    follower->SetTarget(nullptr);
    follower->SetFloor(std::nullopt);
    follower->ResetToDefaultPosition();
    follower->ZoomTo(_previousFieldOfView, duration);
    _follower = nullptr;
}

void CameraFocus::Describe(snoot::Fields<CameraFocus>& f) {
    f.Field("target", &CameraFocus::target)
        .Field("fieldOfView", &CameraFocus::fieldOfView)
        .Field("duration", &CameraFocus::duration)
        .Field("lerpFactor", &CameraFocus::lerpFactor)
        .Field("groundInView", &CameraFocus::groundInView);
}

}  // namespace Level
