// Physics components: Rigidbody and BoxCollider, over the engine's 2D physics world (XY plane, 1 unit = 1 m,
// gravity -9.81 on Y; Z is kept for drawing only).
//
// A BoxCollider without a Rigidbody on its object is static. Placement set by code or tweens is pushed to the
// physics world before each step; dynamic bodies write their pose back after it. Contact messages are
// delivered after the step to every component of both objects (Component::OnTriggerEnter/OnCollisionEnter):
//   trigger enter   — a trigger volume starts to overlap another volume and at least one of the two objects
//                     has a body (kinematic counts);
//   collision enter — two solid volumes start touching and at least one body is dynamic; carries the other
//                     object and the contact's total impulse in that step.
// A disabled collider (component disabled, or object inactive) takes part in nothing.
#pragma once

#include <cstdint>

#include <snoot/component.h>
#include <snoot/math.h>
#include <snoot/physics_system.h>
#include <snoot/reflect.h>

namespace snoot {

enum class ForceMode { Force, Impulse };

class Rigidbody final : public Component {
    SNOOT_COMPONENT("Engine.Rigidbody")
  public:
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool on);
    // A force acts during the next step; an impulse changes the velocity at once (mass-dependent).
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    Vec3 Velocity() const;
    void SetVelocity(Vec3 v);
    float AngularVelocity() const;  // degrees per second about Z
    // When set the body never turns (kept upright).
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool on) { _freezeRotation = on; }

    static void Describe(Fields<Rigidbody>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsSystem;
    bool _isKinematic = false;
    float _mass = 1;
    bool _useGravity = true;
    bool _freezeRotation = false;
    uint64_t _userId = 0;  // how the physics system finds this body again
};

class BoxCollider final : public Component {
    SNOOT_COMPONENT("Engine.BoxCollider")
  public:
    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size) {
        _size = size;
        ++_version;
    }
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center) {
        _center = center;
        ++_version;
    }
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger) {
        _isTrigger = trigger;
        ++_version;
    }
    float Friction() const { return _friction; }
    float Bounciness() const { return _bounciness; }
    Rigidbody* AttachedRigidbody() const;

    static void Describe(Fields<BoxCollider>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsSystem;
    Vec3 _size{1, 1, 1};
    Vec3 _center{};
    bool _isTrigger = false;
    float _friction = 0.4f;
    float _bounciness = 0;
    uint64_t _userId = 0;
    uint32_t _version = 0;  // counts changes of size, centre and trigger flag: the shape follows them
};

}  // namespace snoot
