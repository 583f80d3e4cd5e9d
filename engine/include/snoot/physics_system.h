// The physics system: keeps the physics world in step with the scene's Rigidbody and BoxCollider components.
//
// Before each step it pushes every placement set by code or tweens into the world (a kinematic or dynamic
// body moved by code is swept there during the step, so what it pushes gets a real impulse; a jump of more
// than a metre is a teleport); after the step it writes the dynamic poses back to their transforms and then
// delivers the step's trigger and collision messages to every component of both objects. It also keeps every
// body's place after the last two steps, so that frames between steps can draw it on its way (DrawnPoses).
#pragma once

#include <memory>

#include <snoot/math.h>
#include <snoot/system.h>

namespace snoot {

class Rigidbody;
class BoxCollider;
class DrawnPoses;

class PhysicsSystem final : public System {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    static PhysicsSystem* Current();

    void BeginFrame(Engine& engine, double dt) override;
    void FixedStep(Engine& engine, float dt) override;
    void Shutdown(Engine& engine) override;

    // Components register while enabled and active.
    void Add(Rigidbody& body);
    void Add(BoxCollider& collider);
    void Remove(Rigidbody& body);
    void Remove(BoxCollider& collider);

    // Immediate requests of a Rigidbody (no-ops until the body exists in the world).
    void ApplyForce(Rigidbody& body, Vec3 force, bool impulse);
    Vec3 VelocityOf(const Rigidbody& body) const;
    float AngularVelocityOf(const Rigidbody& body) const;
    void SetVelocityOf(Rigidbody& body, Vec3 v);
    void Refresh(Rigidbody& body);  // type, mass or gravity changed

    size_t BodyCount() const;

    // Where a frame `stepFraction` of the way into the next step (Engine::StepFraction) shows the bodies:
    // each between its places after the last two steps. A body that stood still, was just added, jumped
    // more than a metre or was placed by code since the step is shown where it is.
    void GetDrawnPoses(double stepFraction, DrawnPoses& out) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace snoot
