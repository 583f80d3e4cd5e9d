/*
 * Passes component settings and calls on to the current PhysicsSystem, which keeps the bodies and
 * shapes. Enabling registers a component and disabling removes it; settings stay in the component,
 * while velocity lives in the physics world. With no current system, setters still store their
 * value, but forces and velocities are dropped and velocity reads give zero.
 */
#include <snoot/physics.h>

#include <snoot/content_limits.h>
#include <snoot/engine.h>
#include <snoot/game_object.h>

namespace snoot {

void Rigidbody::SetKinematic(bool kinematic) {
    _isKinematic = kinematic;
    if (auto* p = PhysicsSystem::Current()) p->Refresh(*this);
}

// A mass of zero or less is stored as given, but Refresh passes 1 to the world: SetMass(-2)
// simulates as mass 1.
void Rigidbody::SetMass(float mass) {
    _mass = mass;
    if (auto* p = PhysicsSystem::Current()) p->Refresh(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    _useGravity = on;
    if (auto* p = PhysicsSystem::Current()) p->Refresh(*this);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (auto* p = PhysicsSystem::Current()) p->ApplyForce(*this, force, mode == ForceMode::Impulse);
}

Vec3 Rigidbody::Velocity() const {
    auto* p = PhysicsSystem::Current();
    return p ? p->VelocityOf(*this) : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (auto* p = PhysicsSystem::Current()) p->SetVelocityOf(*this, v);
}

float Rigidbody::AngularVelocity() const {
    auto* p = PhysicsSystem::Current();
    return p ? p->AngularVelocityOf(*this) : 0;
}

void Rigidbody::OnEnable() {
    if (auto* p = PhysicsSystem::Current()) p->Add(*this);
}
void Rigidbody::OnDisable() {
    if (auto* p = PhysicsSystem::Current()) p->Remove(*this);
}
void Rigidbody::OnDestroy() {}

void Rigidbody::Describe(Fields<Rigidbody>& f) {
    f.Field("isKinematic", &Rigidbody::_isKinematic)
        .Field("mass", &Rigidbody::_mass)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("freezeRotation", &Rigidbody::_freezeRotation);
}

// If the body found is inactive, the search does not go on upwards; null makes SyncCollider give
// the collider a static body of its own.
Rigidbody* BoxCollider::AttachedRigidbody() const {
    Rigidbody* rb = GetGameObject().GetComponentInParent<Rigidbody>();
    return rb && rb->IsActiveAndEnabled() ? rb : nullptr;
}

// Add only lists the collider; its shape is made in the next FixedStep.
void BoxCollider::OnEnable() {
    if (auto* p = PhysicsSystem::Current()) p->Add(*this);
}
void BoxCollider::OnDisable() {
    if (auto* p = PhysicsSystem::Current()) p->Remove(*this);
}
void BoxCollider::OnDestroy() {}

void BoxCollider::Describe(Fields<BoxCollider>& f) {
    f.Field("size", &BoxCollider::_size, kColliderExtent)
        .Field("center", &BoxCollider::_center, kColliderExtent)
        .Field("isTrigger", &BoxCollider::_isTrigger)
        .Field("friction", &BoxCollider::_friction)
        .Field("bounciness", &BoxCollider::_bounciness);
}

}  // namespace snoot
