// PhysicsWorld: the engine's 2D rigid-body world over Box2D, with bodies and box shapes named by
// generation-checked ids. It knows nothing of scene objects: the 64-bit user id on every body and shape is
// how its owner finds its own things again.
//
// Contract:
// - The world owns all its bodies and shapes; ids are plain values that mean something only to the world
//   that made them. A stale id (its body or shape destroyed, even if the slot was reused since) is detected
//   and ignored: commands return false, queries return nothing.
// - Everything is single-threaded and nothing calls back into user code. Step(dt) advances the world and
//   buffers what happened; PullEvents hands it out afterwards. Creating, changing and destroying bodies and
//   shapes is allowed any time outside Step, including while handling pulled events.
// - Setters take effect for the next Step: a pose set by code is where the body is when that step begins.
// - Non-finite numbers (NaN, infinity) are refused rather than passed on, since Box2D would abort or corrupt
//   its tree on them.
#pragma once

#include "physics/physics_types.h"

#include "physics/contact_tracker.h"
#include "physics/slot_map.h"
#include "physics/trigger_tracker.h"

#include <memory>
#include <optional>
#include <vector>

namespace snoot::internal {

class PhysicsWorld {
  public:
    explicit PhysicsWorld(const WorldDef& def = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- Bodies ----

    // Null when the pose is not finite or the mass is not a finite positive number.
    BodyId CreateBody(const BodyDef& def);
    // Destroys the body with all its shapes; events of the last step that name them are dropped.
    bool DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;
    // False for a body Box2D has put to sleep (at rest long enough): its pose does not change until something
    // wakes it (a contact, a force, a velocity or a type set).
    bool IsAwake(BodyId body) const;

    // Switching type keeps the pose. A body that becomes kinematic stops (its velocity is cleared: it moves
    // only where code puts it); one that becomes dynamic starts at rest and gets its mass back.
    bool SetType(BodyId body, BodyType type);
    std::optional<BodyType> GetType(BodyId body) const;
    // Kilograms, finite and above 0 (else refused). Kept for kinematic and static bodies, used when dynamic.
    bool SetMass(BodyId body, float mass);
    std::optional<float> GetMass(BodyId body) const;
    bool SetGravityEnabled(BodyId body, bool enabled);
    // A disabled body keeps its pose but is not simulated, and its shapes take part in nothing.
    bool SetEnabled(BodyId body, bool enabled);

    // A force in newtons at the centre of mass, for the next step only. No effect unless dynamic.
    bool AddForce(BodyId body, Vec2 force);
    // An impulse in N·s at the centre of mass: the velocity changes by impulse / mass. No effect unless
    // dynamic.
    bool AddImpulse(BodyId body, Vec2 impulse);

    // Moves the body there at once (teleport); the velocity is kept. Setting the pose it already has is
    // free, so an owner may push every pose before every step.
    bool SetPose(BodyId body, Pose pose);
    // The angle is not wrapped: a body that turned twice reads about 4π.
    std::optional<Pose> GetPose(BodyId body) const;
    std::optional<Vec2> GetVelocity(BodyId body) const;          // of the centre of mass, m/s
    std::optional<float> GetAngularVelocity(BodyId body) const;  // rad/s
    bool SetVelocity(BodyId body, Vec2 linear, float angular);   // no effect on a static body
    bool ClearVelocity(BodyId body);
    std::optional<uint64_t> GetUserId(BodyId body) const;

    // ---- Box shapes ----

    // Null when the body is stale or a number is not finite. Sizes count by magnitude and are at least
    // 2 mm, since Box2D cannot work with an empty box.
    ShapeId CreateBox(BodyId body, const BoxShapeDef& def);
    bool DestroyShape(ShapeId shape);
    bool IsValid(ShapeId shape) const;
    // The shape's current settings, with the size as the world clamped it.
    std::optional<BoxShapeDef> GetBox(ShapeId shape) const;
    BodyId GetBody(ShapeId shape) const;  // null when stale
    std::optional<uint64_t> GetUserId(ShapeId shape) const;
    // A shape that is switched off and on again between two steps never stopped overlapping or touching.
    bool SetShapeEnabled(ShapeId shape, bool enabled);
    bool SetTrigger(ShapeId shape, bool trigger);
    // Rebuilds the box; its contacts carry on as long as the shapes still touch.
    bool SetBox(ShapeId shape, Vec2 size, Vec2 center, float angle = 0);

    // ---- Stepping ----

    // Advances the world by dt seconds (finite, 0 or more; else refused and nothing happens). Events of the
    // previous step that were not pulled are discarded.
    bool Step(float dt);
    // Moves the last step's events into `out` (cleared first), leaving out any that name a shape destroyed
    // since. A shape destroyed while `out` is being handled is the caller's to check with IsValid.
    void PullEvents(PhysicsEvents& out);
    PhysicsEvents PullEvents();

    size_t BodyCount() const { return _bodies.Size(); }
    size_t ShapeCount() const { return _shapes.Size(); }

  private:
    struct BodyRecord {
        b2Body* body = nullptr;
        uint64_t userId = 0;
        float mass = 1.0f;
    };
    struct ShapeRecord {
        b2Fixture* fixture = nullptr;
        BodyId body;
        BoxShapeDef def;
        // The fixture's user data points here; the heap keeps it in place while the slots move.
        std::unique_ptr<ShapeId> tag;
    };

    BodyRecord* Find(BodyId body);
    const BodyRecord* Find(BodyId body) const;
    ShapeRecord* Find(ShapeId shape);
    const ShapeRecord* Find(ShapeId shape) const;
    bool IsActive(ShapeId shape) const;
    b2Fixture* MakeFixture(b2Body* body, const ShapeId& id, const BoxShapeDef& def);
    void ApplyMass(BodyRecord& record);
    void DropDeadEvents();

    WorldDef _def;
    // Declared before the Box2D world, which holds pointers to it, so it outlives it.
    ContactTracker _contacts;
    TriggerTracker _triggers;
    std::unique_ptr<b2World> _world;
    SlotMap<BodyRecord> _bodies;
    SlotMap<ShapeRecord> _shapes;
    PhysicsEvents _events;
    std::vector<b2Fixture*> _triggerFixtures;
    std::vector<TriggerEvent> _rawExits;
};

}  // namespace snoot::internal
