// ScreenShake: a short, fading shake of the main camera's picture for explosions and heavy hits. It moves
// only what is drawn (the camera's draw shift), never the camera itself, so aiming, physics and the recorded
// event stream are untouched. The wobble is a fixed pair of sines, not random, so a replay shakes the same.
// A stronger shake while one runs takes over; a weaker one is absorbed. Scene singleton on the main camera.
//
// ShakeOnEnable starts a shake whenever its object becomes active (a bomb's blast). ShakeOnImpact starts one
// when its body lands a collision of at least minImpulse (an anvil or a stone hitting the ground), scaled by
// how hard it hit.
#pragma once

#include <snoot/physics.h>
#include <snoot/reflect.h>
#include <snoot/render.h>

#include "game/core/singleton.h"

namespace Level {

class ScreenShake final : public Core::Singleton<ScreenShake> {
    SNOOT_COMPONENT("Level.ScreenShake")
  public:
    float frequency = 28;  // wobbles a second

    // strength: the largest shift, reference pixels; seconds: how long it takes to fade out.
    void Shake(float strength, float seconds);
    snoot::Vec2 Offset() const { return _offset; }
    bool IsShaking() const { return _left > 0; }

    static void Describe(snoot::Fields<ScreenShake>& f);

  protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    snoot::Ref<snoot::Camera> _camera;
    float _strength = 0, _seconds = 0, _left = 0, _phase = 0;
    snoot::Vec2 _offset{};
};

// Starts a shake through the scene's ScreenShake, when there is one.
void ShakeScreen(float strength, float seconds);

class ShakeOnEnable final : public snoot::Component {
    SNOOT_COMPONENT("Level.ShakeOnEnable")
  public:
    float strength = 24;
    float seconds = 0.35f;
    static void Describe(snoot::Fields<ShakeOnEnable>& f);

  protected:
    void OnEnable() override { ShakeScreen(strength, seconds); }
};

class ShakeOnImpact final : public snoot::Component {
    SNOOT_COMPONENT("Level.ShakeOnImpact")
  public:
    float minImpulse = 20;  // newton-seconds: a light bump does not shake
    float strength = 14;    // at minImpulse; twice as hard a hit shakes twice as much, up to three times
    float seconds = 0.25f;
    void OnCollisionEnter(const snoot::Collision& collision) override;
    static void Describe(snoot::Fields<ShakeOnImpact>& f);
};

}  // namespace Level
