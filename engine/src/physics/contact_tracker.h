// ContactTracker: Box2D's contact filter and listener for one world. It records, without acting on them,
// which solid shape pairs start touching and the impulse each such contact received during the step.
//
// Box2D calls it inside b2World::Step (and, for EndContact, when contacts are destroyed between steps); it
// only writes its own buffers and never calls user code. A pair counts as touching from one step to the
// next even when Box2D rebuilds its contact in between (a body's type changes, a shape's box is rebuilt),
// so a pair that never separated is reported once.
#pragma once

#include <box2d/box2d.h>
#include "physics/physics_types.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace snoot::internal {

class ContactTracker final : public b2ContactFilter, public b2ContactListener {
  public:
    // Moves the collision starts recorded since the last call into `out` (appended, in the order Box2D
    // reported them) and forgets the pairs that ended. Call right after b2World::Step.
    void EndStep(std::vector<CollisionEvent>& out);

    // Number of solid shape pairs currently counted as touching (for tests).
    size_t TouchingPairCount() const { return _touching.size(); }

    // Solid, enabled shapes collide; triggers are left to the trigger pass, disabled shapes to nothing.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  private:
    struct PairKey {
        ShapeId a, b;  // a < b
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& key) const;
    };
    static PairKey KeyOf(b2Contact* contact);

    // Live Box2D contacts per touching pair. An entry whose count falls to 0 is kept until the end of the
    // next step, so a contact that Box2D destroys and rebuilds without the shapes separating is no new start.
    std::unordered_map<PairKey, int, PairHash> _touching;
    std::vector<PairKey> _maybeEnded;
    std::vector<CollisionEvent> _pending;
    // Contacts that began this step, to add up their impulses; erased as soon as Box2D ends the contact, so
    // a reused contact address is never mistaken for an earlier one.
    std::unordered_map<const b2Contact*, size_t> _pendingByContact;
};

}  // namespace snoot::internal
