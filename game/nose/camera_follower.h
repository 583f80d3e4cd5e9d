// CameraFollower: on the camera object. Once given a target it follows it every frame (after the frame's
// tweens, so it sees where things ended up; where it is drawn, between physics steps) at the offset the
// camera had when it was created, with exponential smoothing, kept within Radius of the world origin; it also
// zooms by tweening the main camera's field of view. Disabled until SetTarget gives it a target;
// SetTarget(nullptr) stops it where it is.
#pragma once

#include <snoot/component.h>
#include <snoot/game_object.h>
#include <snoot/reflect.h>

namespace Level {

class CameraFollower final : public snoot::Component {
    SNOOT_COMPONENT("Level.CameraFollower")
  public:
    snoot::Ref<snoot::GameObject> player;
    float lerpFactor = 0;      // fraction of the remaining distance covered per frame, limited to [0, 1]
    float Radius = 50;         // largest distance of the camera from the world origin
    float ZoomDuration = 1;    // factor applied to every zoom duration
    snoot::Vec3 difference{};  // target minus camera, fixed by SetTarget
    snoot::Vec3 startPos{};

    void SetTarget(snoot::GameObject* target);
    // Tweens the main camera's field of view to `zoom` over ZoomDuration × duration seconds.
    void ZoomTo(float zoom, float duration);
    void ResetToDefaultPosition();

    snoot::Vec3 DefaultPosition() const { return _defaultPosition; }

    static void Describe(snoot::Fields<CameraFollower>& f);

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    float Zoom() const;
    void SetZoom(float fieldOfView);

    snoot::Vec3 _clampedPosition{};
    snoot::Transform* _transform = nullptr;
    snoot::Vec3 _defaultPosition{};
};

}  // namespace Level
