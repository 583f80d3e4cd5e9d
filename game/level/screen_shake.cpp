/*
 * Holds one fading shake and writes its offset to the camera's draw shift. Shake sets the strength
 * and duration, LateUpdate fades them and moves the picture, and OnDisable puts it back. The
 * trigger components call ShakeScreen, which finds the scene's ScreenShake if there is one.
 */
#include "game/level/screen_shake.h"

#include <algorithm>
#include <cmath>

#include <snoot/engine.h>
#include <snoot/game_object.h>

#include "game/level/player_settings.h"

namespace Level {

void ScreenShake::Describe(snoot::Fields<ScreenShake>& f) {
    f.Field("frequency", &ScreenShake::frequency);
}

void ScreenShake::Start() {
    _camera = GetGameObject().GetComponent<snoot::Camera>();
}

void ScreenShake::Shake(float strength, float seconds) {
    // The negated comparisons also turn away NaN. Positive seconds here keep the divisions by
    // _seconds valid later.
    if (!(strength > 0) || !(seconds > 0) || ReducedMotionOn()) return;
    // What is left of the running shake, against the new one: the stronger wins.
    const float now = _left > 0 ? _strength * _left / _seconds : 0;
    // A shake of 24 over 0.35 seconds with 0.175 left counts as 12, so a new 10 is dropped while a
    // new 14 takes over. An equal one restarts the fade.
    if (strength < now) return;
    _strength = strength;
    _seconds = seconds;
    _left = seconds;
}

void ScreenShake::LateUpdate() {
    if (_left <= 0) return;
    const float dt = GetEngine().GetTime().deltaTime;
    _left = std::max(0.0f, _left - dt);
    _phase += dt * frequency * 6.2831853f;
    const float amplitude = _strength * _left / _seconds;
    // Two unrelated rates across and up, so the picture rattles rather than swings on a line.
    _offset = _left > 0 ? snoot::Vec2{amplitude * std::sin(_phase),
                                      amplitude * 0.7f * std::sin(_phase * 1.37f + 1.1f)}
                        : snoot::Vec2{};
    // On the last frame _left is 0 and a zero offset is written, so the picture is back at rest
    // before the early return takes over.
    if (snoot::Camera* cam = _camera.Get()) cam->drawShift = _offset;
}

void ScreenShake::OnDisable() {
    _left = 0;
    _offset = {};
    if (snoot::Camera* cam = _camera.Get()) cam->drawShift = {};
}

void ShakeScreen(float strength, float seconds) {
    if (ScreenShake::InstanceIsNotNull()) ScreenShake::Instance()->Shake(strength, seconds);
}

void ShakeOnEnable::Describe(snoot::Fields<ShakeOnEnable>& f) {
    f.Field("strength", &ShakeOnEnable::strength).Field("seconds", &ShakeOnEnable::seconds);
}

void ShakeOnImpact::OnCollisionEnter(const snoot::Collision& collision) {
    const snoot::Vec3 j = collision.impulse;
    const float impulse = std::sqrt(j.x * j.x + j.y * j.y + j.z * j.z);
    // A minImpulse of zero or less turns the shake off and keeps the division below valid.
    if (!(impulse >= minImpulse) || minImpulse <= 0) return;
    // With the defaults, an impulse of 30 gives 14 * 1.5 = 21, and 100 is held at three times, 42.
    ShakeScreen(strength * std::min(impulse / minImpulse, 3.0f), seconds);
}

void ShakeOnImpact::Describe(snoot::Fields<ShakeOnImpact>& f) {
    f.Field("minImpulse", &ShakeOnImpact::minImpulse)
        .Field("strength", &ShakeOnImpact::strength)
        .Field("seconds", &ShakeOnImpact::seconds);
}

}  // namespace Level
