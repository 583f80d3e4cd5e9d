// Value types of the physics world: handles, creation settings and the events a step produces.
// Plain data with no physics-engine types in it; the world itself lives inside the engine. Units: metres,
// seconds, kilograms, radians (counter-clockwise); the world plays in the XY plane with gravity along −Y.
#pragma once

#include <snoot/math.h>

#include <cstdint>
#include <vector>

namespace snoot {

// How a body moves. Static: never moves by itself (colliders without a rigid body). Kinematic: moved only by
// code, pushes dynamic bodies, is not pushed. Dynamic: moved by gravity, forces, impulses and contacts.
enum class BodyType : uint8_t { Static, Kinematic, Dynamic };

// Names a body of one world. Generation-checked: once the body is destroyed, every copy of the handle is
// stale, the world reports it as invalid and ignores it, even after the slot is reused. Default: null.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never handed out
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const BodyId&) const = default;
    constexpr auto operator<=>(const BodyId&) const = default;
};

// Names a box shape of one world; generation-checked like BodyId.
struct ShapeId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ShapeId&) const = default;
    constexpr auto operator<=>(const ShapeId&) const = default;
};

// Position of a body's origin in the world and its rotation about Z in radians.
struct Pose {
    Vec2 position{};
    float angle = 0;
    constexpr bool operator==(const Pose&) const = default;
};

struct WorldDef {
    Vec2 gravity{0.0f, -9.81f};
    int velocityIterations = 8;  // solver passes per step: more is stiffer and slower
    int positionIterations = 3;
    bool allowSleep = true;  // resting bodies stop being simulated until something touches them
};

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Pose pose{};
    float mass = 1.0f;  // kilograms; used while the body is dynamic, kept while it is not
    bool gravity = true;
    bool enabled = true;  // a disabled body is not simulated and its shapes take part in nothing
    uint64_t userId = 0;
};

// An axis-aligned box in the body's frame (turned by `angle` about its own centre).
struct BoxShapeDef {
    Vec2 size{1.0f, 1.0f};  // full width and height in metres; negative sizes count as their magnitude
    Vec2 center{};          // offset of the box centre from the body origin, in the body's frame
    float angle = 0;
    bool enabled = true;   // a disabled shape takes part in nothing: no contacts, no triggers, no mass
    bool trigger = false;  // a trigger detects overlaps and never pushes anything
    float friction = 0.6f;
    float restitution = 0.0f;
    uint64_t userId = 0;
};

// A trigger shape started (enter) or stopped (exit) overlapping another shape. When both are triggers, each
// side gets its own event. At least one of the two bodies is not static.
struct TriggerEvent {
    ShapeId triggerShape{};
    ShapeId otherShape{};
    constexpr bool operator==(const TriggerEvent&) const = default;
};

// Two solid shapes started touching, at least one of them on a dynamic body. `impulse` is the total impulse
// (normal and friction, N·s) that the contact gave shapeB's body during that step; shapeA's body received
// its negation. ImpulseOn tells the impulse from the point of view of either shape.
struct CollisionEvent {
    ShapeId shapeA{};
    ShapeId shapeB{};
    Vec2 impulse{};

    // The impulse the contact gave the body of `shape` (one of the two); zero for any other shape.
    constexpr Vec2 ImpulseOn(ShapeId shape) const {
        if (shape == shapeB) return impulse;
        if (shape == shapeA) return -impulse;
        return {};
    }
    // The shape on the other side of the contact from `shape`; null if `shape` is neither.
    constexpr ShapeId Other(ShapeId shape) const {
        if (shape == shapeA) return shapeB;
        if (shape == shapeB) return shapeA;
        return {};
    }
};

// Everything one step reported, in a deterministic order.
struct PhysicsEvents {
    std::vector<TriggerEvent> triggerEnters;
    std::vector<TriggerEvent> triggerExits;
    std::vector<CollisionEvent> collisionEnters;

    void Clear() {
        triggerEnters.clear();
        triggerExits.clear();
        collisionEnters.clear();
    }
    bool Empty() const { return triggerEnters.empty() && triggerExits.empty() && collisionEnters.empty(); }
};

}  // namespace snoot
