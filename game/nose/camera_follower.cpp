#include "game/nose/camera_follower.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <snoot/drawn_poses.h>
#include <snoot/engine.h>
#include <snoot/render.h>

#include "game/level/player_settings.h"

namespace Level {

void CameraFollower::Awake() {
    _defaultPosition = GetTransform().Position();
}

void CameraFollower::ResetToDefaultPosition() {
    GetTransform().SetPosition(_defaultPosition);
}

void CameraFollower::SetTarget(snoot::GameObject* target) {
    SetEnabled(target != nullptr);
    if (!target) return;
    snoot::Transform& self = GetTransform();
    self.SetPosition(_defaultPosition);
    player = target;
    _transform = &self;
    _clampedPosition = self.Position();
    // With the default at (0, 0, -10) and the target at (3, 2, 0), the camera starts at (3, 2,
    // -10) and difference is (0, 0, 10). The target's position minus difference then always gives
    // the target plus the default position.
    startPos = self.Position() + target->GetTransform().Position();
    self.SetPosition(startPos);
    difference = target->GetTransform().Position() - self.Position();
}

void CameraFollower::LateUpdate() {
    snoot::GameObject* target = player.Get();
    if (!target || !_transform) return;  // the target was destroyed: stay where we are
    float t = snoot::Clamp01(lerpFactor);
    // Where the target is drawn this frame, so a body drawn between physics steps stays put on the screen.
    snoot::Vec3 desired = snoot::DrawnPosition(GetEngine(), target->GetTransform()) - difference;
    if (_floor) desired.y = std::max(desired.y, *_floor + HalfViewHeight(_transform->Position()));
    snoot::Vec3 c = _transform->Position();
    c = c + (desired - c) * t;
    float length = c.Length();
    _clampedPosition = length <= Radius ? c : c * (Radius / length);
    c = c + (_clampedPosition - c) * t;
    _transform->SetPosition(c);
}

float CameraFollower::HalfViewHeight(snoot::Vec3 at) const {
    snoot::Camera* main = snoot::Camera::Main();
    if (!main) return 0;
    // The camera looks along +Z at the world's plane z = 0.
    return std::tan(main->fieldOfView * snoot::kDeg2Rad * 0.5f) * std::fabs(at.z);
}

float CameraFollower::DefaultViewBottom() const {
    return _defaultPosition.y - HalfViewHeight(_defaultPosition);
}

void CameraFollower::ZoomTo(float zoom, float duration) {
    snoot::Tweens& tweens = GetEngine().GetTweens();
    tweens.KillTarget(this);
    // A player who asked for less motion gets the new view at once, without the sweep.
    if (ReducedMotionOn()) {
        SetZoom(zoom);
        return;
    }
    tweens.Float([this] { return Zoom(); }, [this](float v) { SetZoom(v); }, zoom,
                 snoot::Seconds(ZoomDuration * duration), this);
    // "Approximately zero", the usual float test against 0: only a duration of a few denormals counts.
    float a = std::fabs(duration);
    if (a < std::max(1e-6f * a, 8 * std::numeric_limits<float>::denorm_min())) SetZoom(zoom);
}

float CameraFollower::Zoom() const {
    snoot::Camera* main = snoot::Camera::Main();
    return main ? main->fieldOfView : 0.0f;
}

void CameraFollower::SetZoom(float fieldOfView) {
    if (snoot::Camera* main = snoot::Camera::Main()) main->fieldOfView = fieldOfView;
}

void CameraFollower::Describe(snoot::Fields<CameraFollower>& f) {
    f.Field("player", &CameraFollower::player)
        .Field("lerpFactor", &CameraFollower::lerpFactor)
        .Field("Radius", &CameraFollower::Radius)
        .Field("ZoomDuration", &CameraFollower::ZoomDuration);
}

}  // namespace Level
