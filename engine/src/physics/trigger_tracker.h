// TriggerTracker: finds which shapes each trigger overlaps after a step and reports starts and ends.
//
// Box2D makes no contact at all between a kinematic body and a static or another kinematic one, so trigger
// overlaps are not taken from its contacts: after every step each enabled trigger queries the broad-phase
// with its box and tests every candidate exactly (b2TestOverlap on the bare boxes, without Box2D's 1 cm
// collision skin; touching edges count). A pair qualifies when the two shapes are on different bodies, both
// enabled, and at least one body is not static. Cost per step: one tree query per trigger plus one exact
// test per candidate; nothing for a world without triggers.
#pragma once

#include <box2d/box2d.h>
#include "physics/physics_types.h"

#include <span>
#include <vector>

namespace snoot::internal {

class TriggerTracker {
  public:
    // Compares the overlaps of `triggers` now with those of the last call and appends the new ones to
    // `enters` and the vanished ones to `exits`, both sorted by (trigger, other) shape id. A pair whose
    // shapes are both triggers appears once from each side. The caller drops exits it does not want.
    void Update(const b2World& world, std::span<b2Fixture* const> triggers, std::vector<TriggerEvent>& enters,
                std::vector<TriggerEvent>& exits);

    // Pairs overlapping at the last Update (for tests).
    size_t OverlapCount() const { return _previous.size(); }

  private:
    std::vector<TriggerEvent> _previous, _current;  // sorted
    std::vector<b2Fixture*> _candidates;
};

}  // namespace snoot::internal
